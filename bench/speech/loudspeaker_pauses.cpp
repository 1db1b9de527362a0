/*
 * Makes loudspeaker-echo test cases in which a model sentence played through a simulated room
 * reaches the microphone late, with or without a learner speaking over its end. Each held-out
 * voice acts as the model, and the next voice in the list, wrapping round, acts as the learner.
 * Every other lesson sentence is rendered at two playback levels, three output delays and both
 * learner states, which gives twelve pauses per sentence. Each pause keeps the clean model, the
 * pause start and the mixed, hissed and clamped recording.
 */
#include "speech/loudspeaker_pauses.h"

#include "speech/held_out_pauses.h"
#include "speech/speech_scorer.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// The room: the direct sound, then reflections from 5 ms on, dying away by 60 dB in 0.3 s.
std::vector<std::pair<qsizetype, double>> roomResponse(std::mt19937& generator) {
    // The direct sound is a tap at offset 0 with weight 1. Random reflections can land on the same
    // offset, and their weights then simply add in the convolution.
    std::vector<std::pair<qsizetype, double>> taps{{0, 1.0}};
    std::uniform_int_distribution<int> when(int(0.005 * speechSampleRate), int(0.3 * speechSampleRate));
    std::uniform_real_distribution<double> size(-0.25, 0.25);
    for (int reflection = 0; reflection < 60; ++reflection) {
        const int at = when(generator);
        // The decay is 10^(-3t/0.3 s): a reflection 0.1 s late is scaled by 0.1, and one 0.3 s
        // late by 0.001, which is -60 dB.
        taps.emplace_back(at, size(generator) * std::pow(10.0, -3.0 * at / (0.3 * speechSampleRate)));
    }
    return taps;
}

} // namespace

std::vector<LoudspeakerPause> loudspeakerPauses(const QStringList& lesson) {
    std::vector<LoudspeakerPause> pauses;
    const auto voices = heldOutVoices();
    // A single fixed-seed generator drives both the rooms and the hiss, so the whole set repeats
    // exactly given the same voices and lesson.
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> hiss(-100, 100);
    for (size_t voice = 0; voice < voices.size(); ++voice) {
        const auto& [modelName, sayModel] = voices[voice];
        const auto& [learnerName, sayLearner] = voices[(voice + 1) % voices.size()];
        for (qsizetype index = 0; index < lesson.size(); index += 2) {
            const QString& sentence = lesson[index];
            const std::vector<qint16> model = sayModel(sentence, false);
            const std::vector<qint16> learner = sayLearner(sentence, false);
            // A sentence either voice failed to synthesise is skipped rather than producing an
            // empty case.
            if (model.empty() || learner.empty())
                continue;
            // Loudspeakers beside the microphone and across the room; output latencies of a sound server.
            for (const double level : {0.7, 0.3}) {
                for (const double delaySeconds : {0.1, 0.35, 0.8}) {
                    const auto room = roomResponse(generator);
                    // The pause starts where the model ends, but the echo runs past that point by
                    // the delay plus the room's tail.
                    const qsizetype pauseStart = qsizetype(model.size());
                    const qsizetype delay = qsizetype(delaySeconds * speechSampleRate);
                    // Three extra seconds after the delayed model hold the reverberation tail,
                    // which is at most 0.3 s long.
                    std::vector<double> echo(model.size() + size_t(delay + 3 * speechSampleRate), 0.0);
                    for (size_t at = 0; at < model.size(); ++at) {
                        for (const auto& [tap, weight] : room) {
                            const size_t to = at + size_t(delay + tap);
                            if (to < echo.size())
                                echo[to] += level * weight * model[at];
                        }
                    }
                    for (const bool speaks : {false, true}) {
                        std::vector<double> heard = echo;
                        // Over the model's last words, 0.1 s into the pause.
                        const size_t from = size_t(pauseStart + speechSampleRate / 10);
                        // The learner is cut off where the recording ends instead of extending it.
                        for (size_t at = 0; speaks && at < learner.size() && from + at < heard.size(); ++at)
                            heard[from + at] += learner[at];
                        LoudspeakerPause pause{
                            QStringLiteral("%1 through loudspeakers at %2, %3 s late, %4")
                                .arg(modelName)
                                .arg(level)
                                .arg(delaySeconds)
                                .arg(speaks ? learnerName + " over its end" : "learner silent"),
                            sentence,
                            model,
                            {},
                            pauseStart,
                            speaks};
                        for (const double sample : heard)
                            pause.heard.push_back(
                                qint16(std::clamp(sample + hiss(generator), -32768.0, 32767.0)));
                        pauses.push_back(std::move(pause));
                    }
                }
            }
        }
    }
    return pauses;
}
