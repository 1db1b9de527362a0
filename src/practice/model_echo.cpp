#include "model_echo.h"

#include <algorithm>
#include <cmath>

namespace {

// The longest way from the player to the microphone: the sound server's output latency and the room.
constexpr double longestDelaySeconds = 1.0;
// The longest stretch of the model looked at to find it.
constexpr double longestModelSeconds = 6.0;
// How alike the model and what was heard must be to count as heard: speech into a microphone beside
// headphones correlates far less.
constexpr double leastCorrelation = 0.3;
// Found first on an eighth of the rate, then to the sample.
constexpr int coarseStep = 8;
// A room's ring dies away by 60 dB in 0.3 to 0.6 s; what is left of the model is held as long.
constexpr double ringSeconds = 0.5;
// Energies are smoothed over 10 ms.
constexpr double smoothingSeconds = 0.01;
// What is left louder than the echo expected is the learner's; quieter is the model's, turned down by 40 dB.
constexpr double learnerOverEcho = 1.0;
constexpr float echoLeft = 0.01F;

std::vector<float> coarse(std::span<const float> samples) {
    std::vector<float> averaged(samples.size() / coarseStep);
    for (size_t index = 0; index < averaged.size(); ++index) {
        float sum = 0;
        for (int step = 0; step < coarseStep; ++step)
            sum += samples[index * coarseStep + size_t(step)];
        averaged[index] = sum / coarseStep;
    }
    return averaged;
}

struct Match {
    double correlation = 0;
    double modelEnergy = 0;
    double heardEnergy = 0;

    double normalised() const {
        return modelEnergy > 0 && heardEnergy > 0 ? correlation / std::sqrt(modelEnergy * heardEnergy) : 0;
    }
};

// The model against what was heard `lag` samples after it.
Match matchAt(std::span<const float> model, std::span<const float> heard, size_t lag) {
    Match match;
    if (lag >= heard.size())
        return match;
    const size_t count = std::min(model.size(), heard.size() - lag);
    for (size_t index = 0; index < count; ++index) {
        match.correlation += double(model[index]) * heard[lag + index];
        match.modelEnergy += double(model[index]) * model[index];
        match.heardEnergy += double(heard[lag + index]) * heard[lag + index];
    }
    return match;
}

std::vector<float> floats(std::span<const qint16> samples) {
    return {samples.begin(), samples.end()};
}

} // namespace

ModelEcho::ModelEcho(std::span<const qint16> model, std::span<const qint16> heard, int sampleRate)
    : model(floats(model)), sampleRate(sampleRate) {
    findDelayAndLevel(heard);
}

void ModelEcho::findDelayAndLevel(std::span<const qint16> heard) {
    const std::vector<float> heardSamples = floats(heard);
    const std::span<const float> looked =
        std::span<const float>(model).first(std::min(model.size(), size_t(longestModelSeconds * sampleRate)));
    const std::vector<float> coarseModel = coarse(looked);
    const std::vector<float> coarseHeard = coarse(heardSamples);
    const size_t longestLag = size_t(longestDelaySeconds * sampleRate) / coarseStep;
    // Compared by correlation over the heard energy: the model's energy is the same at every lag.
    const auto score = [](const Match& match) {
        return match.heardEnergy > 0 ? match.correlation / std::sqrt(match.heardEnergy) : 0;
    };
    size_t bestCoarse = 0;
    double bestScore = 0;
    for (size_t lag = 0; lag <= longestLag && lag < coarseHeard.size(); ++lag) {
        const double scored = score(matchAt(coarseModel, coarseHeard, lag));
        if (scored > bestScore) {
            bestScore = scored;
            bestCoarse = lag;
        }
    }
    Match best;
    const size_t around = bestCoarse * coarseStep;
    for (size_t lag = around > coarseStep ? around - coarseStep : 0; lag <= around + coarseStep; ++lag) {
        const Match match = matchAt(looked, heardSamples, lag);
        if (score(match) > score(best)) {
            best = match;
            delay = qint64(lag);
        }
    }
    if (best.normalised() >= leastCorrelation)
        gain = best.correlation / best.modelEnergy;
}

void ModelEcho::remove(std::span<qint16> samples, qint64 position) {
    if (!found())
        return;
    const double smoothing = 1.0 / (smoothingSeconds * sampleRate);
    // 60 dB of energy over the ring's time.
    const double ringDecay = std::pow(10.0, -6.0 / (ringSeconds * sampleRate));
    for (size_t index = 0; index < samples.size(); ++index) {
        const qint64 inModel = position + qint64(index) - delay;
        const double echo =
            inModel >= 0 && inModel < qint64(model.size()) ? gain * model[size_t(inModel)] : 0.0;
        const double left = samples[index] - echo;
        leftEnergy += smoothing * (left * left - leftEnergy);
        echoEnergy += smoothing * (echo * echo - echoEnergy);
        echoHeld = std::max(echoEnergy, echoHeld * ringDecay);
        const double kept = leftEnergy > learnerOverEcho * echoHeld ? left : left * echoLeft;
        samples[index] = qint16(std::clamp(std::lround(kept), -32768L, 32767L));
    }
}
