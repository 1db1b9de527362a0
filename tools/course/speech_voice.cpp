#include "speech_voice.h"

#include <flite/flite.h>
#include <memory>
#include <mutex>

// Each voice library registers and frees its voice; Flite's headers do not declare these.
extern "C" {
cst_voice* register_cmu_us_slt(const char* voxdir);
void unregister_cmu_us_slt(cst_voice* voice);
cst_voice* register_cmu_us_rms(const char* voxdir);
void unregister_cmu_us_rms(cst_voice* voice);
}

namespace {

// How much longer slow speech takes: close to the 120 against 165 words a minute of careful reading.
const float slowStretch = 1.4F;

cst_voice* registerVoice(bool female) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { flite_init(); });
    return female ? register_cmu_us_slt(nullptr) : register_cmu_us_rms(nullptr);
}

struct WaveDeleter {
    void operator()(cst_wave* wave) const { delete_wave(wave); }
};

} // namespace

SpeechVoice::SpeechVoice(bool female, bool slow) : female(female), voice(registerVoice(female)) {
    if (voice && slow)
        flite_feat_set_float(voice->features, "duration_stretch", slowStretch);
}

SpeechVoice::~SpeechVoice() {
    if (!voice)
        return;
    if (female)
        unregister_cmu_us_slt(voice);
    else
        unregister_cmu_us_rms(voice);
}

const char* SpeechVoice::name() const {
    return female ? "cmu_us_slt" : "cmu_us_rms";
}

Speech SpeechVoice::speak(const QString& sentence) const {
    const std::unique_ptr<cst_wave, WaveDeleter> wave(
        flite_text_to_wave(sentence.toUtf8().constData(), voice));
    if (!wave || wave->num_channels != 1 || wave->num_samples <= 0)
        return {};
    return {std::vector<qint16>(wave->samples, wave->samples + wave->num_samples), wave->sample_rate};
}
