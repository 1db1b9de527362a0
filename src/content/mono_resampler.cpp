/*
 * Mixes each input frame's channels into one value, sums those values up to the next output
 * boundary, then emits their rounded mean.
 */
#include "content/mono_resampler.h"

#include <cmath>

MonoResampler::MonoResampler(int fromRate, int channelCount, int toRate)
    : channels(qMax(1, channelCount)), step(double(fromRate) / double(toRate)), nextBoundary(step) {}

void MonoResampler::convert(std::span<const qint16> interleaved, std::vector<qint16>& mono) {
    const size_t frames = interleaved.size() / size_t(channels);
    for (size_t frame = 0; frame < frames; ++frame) {
        int mixed = 0;
        for (int channel = 0; channel < channels; ++channel)
            mixed += interleaved[frame * size_t(channels) + size_t(channel)];
        sum += double(mixed) / channels;
        ++summed;
        ++framesRead;
        // Going up, one frame can pass several boundaries; with summed at 0, last is repeated.
        // From 8 kHz to 16 kHz, step is 0.5, so each frame gives two samples.
        while (double(framesRead) >= nextBoundary) {
            if (summed > 0)
                last = qint16(std::lround(sum / summed));
            mono.push_back(last);
            sum = 0;
            summed = 0;
            nextBoundary += step;
        }
    }
}
