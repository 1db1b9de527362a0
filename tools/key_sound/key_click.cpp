#include "key_click.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double durationSeconds = 0.045;
constexpr double onsetSeconds = 0.0003;
constexpr double fadeSeconds = 0.010;
constexpr double peakOfFullScale = 0.6; // plainly audible beside speech, far from clipping

// A fixed xorshift generator rather than std::random: its sequence is the same on every library and build.
class Noise {
public:
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state = 0x2545f491u;
};

double decay(double seconds, double timeConstant) {
    return std::exp(-seconds / timeConstant);
}

double tone(double seconds, double frequency) {
    return std::sin(2.0 * std::numbers::pi * frequency * seconds);
}

// A bright tick (differenced noise), the key cap's ring and a soft thump as the key bottoms out.
std::vector<double> clickWave(int count) {
    std::vector<double> wave(count);
    Noise noise;
    double previous = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / KeyClick::sampleRate;
        const double white = noise.next();
        const double tick = (white - previous) * decay(t, 0.0012);
        previous = white;
        const double ring = tone(t, 1900.0) * decay(t, 0.005);
        const double thump = tone(t, 170.0) * decay(t, 0.009);
        wave[i] = 0.6 * tick + 0.5 * ring + 0.4 * thump;
    }
    return wave;
}

// A short ramp in and a raised-cosine fade out, so the click neither starts nor stops on a step.
void shapeEnds(std::vector<double>& wave) {
    const int count = int(wave.size());
    const int onset = int(onsetSeconds * KeyClick::sampleRate);
    const int fade = int(fadeSeconds * KeyClick::sampleRate);
    for (int i = 0; i < onset; ++i)
        wave[i] *= double(i) / onset;
    for (int i = 0; i < fade; ++i)
        wave[count - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fade);
}

} // namespace

std::vector<std::int16_t> KeyClick::synthesise() {
    auto wave = clickWave(int(durationSeconds * sampleRate));
    shapeEnds(wave);
    const double peak = std::ranges::max(wave, {}, [](double sample) { return std::abs(sample); });
    const double scale = peakOfFullScale * 32767.0 / std::abs(peak);
    std::vector<std::int16_t> samples(wave.size());
    std::ranges::transform(wave, samples.begin(),
                           [scale](double sample) { return std::int16_t(std::lround(sample * scale)); });
    return samples;
}
