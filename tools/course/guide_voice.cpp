/*
 * Wraps a Flite voice to turn a sentence into mono samples. flite_init runs once per process,
 * before the first voice is registered. Each GuideVoice registers a voice of its own and
 * unregisters it when destroyed, and speak trims the quiet from both ends of what Flite returns.
 */
#include "guide_voice.h"

#include <algorithm>
#include <flite/flite.h>
#include <memory>
#include <mutex>
#include <span>

extern "C" {
cst_voice* register_cmu_us_kal16(const char* voxdir);
void unregister_cmu_us_kal16(cst_voice* voice);
}

namespace {

struct WaveDeleter {
    void operator()(cst_wave* wave) const { delete_wave(wave); }
};

cst_voice* registerGuide() {
    static std::once_flag initialised;
    // call_once runs flite_init a single time, even when voices are made on several threads.
    std::call_once(initialised, [] { flite_init(); });
    return register_cmu_us_kal16(nullptr);
}

} // namespace

GuideVoice::GuideVoice() : voice(registerGuide()) {}

GuideVoice::~GuideVoice() {
    if (voice)
        unregister_cmu_us_kal16(voice);
}

Speech GuideVoice::speak(const QString& sentence) const {
    const std::unique_ptr<cst_wave, WaveDeleter> wave(
        flite_text_to_wave(sentence.toUtf8().constData(), voice));
    // A failed synthesis, a wave that is not mono or one without samples gives an empty Speech.
    if (!wave || wave->num_channels != 1 || wave->num_samples <= 0)
        return {};
    const std::span<const qint16> samples(wave->samples, size_t(wave->num_samples));
    int peak = 0;
    for (const qint16 sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    // A sample counts as loud at a fiftieth of the peak or more: with a peak of 10000, 200 is the
    // threshold.
    const auto loud = [peak](qint16 sample) { return std::abs(int(sample)) * 50 >= peak; };
    const auto first = std::ranges::find_if(samples, loud);
    // base() of the reverse iterator points just past the last loud sample, so the range [first,
    // last) keeps that sample.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    return {std::vector<qint16>(first, std::max(first, last)), wave->sample_rate};
}
