#pragma once

#include <QtGlobal>
#include <span>
#include <vector>

// Turns interleaved 16-bit samples of any rate and channel count into mono at another rate, a block at a
// time as they arrive (a recording read front to back, a microphone). The channels are mixed; going down,
// each new sample is the mean of the samples it spans, which keeps what lies above the new rate's limit
// from folding back into speech; going up, a sample is held until the next.
class MonoResampler {
public:
    MonoResampler(int fromRate, int channelCount, int toRate);

    // Appends to `mono` the samples these frames complete.
    void convert(std::span<const qint16> interleaved, std::vector<qint16>& mono);

private:
    int channels;
    // Input frames per output sample, and where the next output sample ends, counted in input frames.
    double step;
    double nextBoundary;
    qint64 framesRead = 0;
    double sum = 0;
    int summed = 0;
    qint16 last = 0;
};
