/*
 * Computes mel-frequency cepstral features from sound that arrives in pieces. The constructor
 * builds what the rate fixes: a windowed-sinc low-pass filter when the rate is lowered, a Hamming
 * window, triangular mel bands over the FFT bins and a DCT table. add lowers and buffers samples
 * and turns each full window into a frame of log energy, 12 cepstra and 12 zeros.
 * normaliseFeatures must run once after the last add, to standardise the cepstra and fill the
 * zeros with their slopes.
 */
#include "speech_features.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

const int highestRate = 16000;
const int melBands = 20;
const double lowestHz = 100;
const double highestHz = 3800;
const qint64 windowMs = 25;
const float preEmphasis = 0.97F;

double mel(double hz) {
    return 2595 * std::log10(1 + hz / 700);
}

double hzOfMel(double m) {
    return 700 * (std::pow(10, m / 2595) - 1);
}

// In place, size a power of two.
void fft(std::vector<std::complex<float>>& values) {
    const size_t size = values.size();
    // Reorders the values into bit-reversed index order, so the butterflies below can work in
    // place.
    for (size_t i = 1, j = 0; i < size; ++i) {
        size_t bit = size >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(values[i], values[j]);
    }
    // Radix-2 butterflies over doubling lengths. The twiddle advances by repeated multiplication
    // with the length's root of unity instead of a cosine and sine per step.
    for (size_t length = 2; length <= size; length <<= 1) {
        const double angle = -2 * std::numbers::pi / double(length);
        const std::complex<float> turn(float(std::cos(angle)), float(std::sin(angle)));
        for (size_t start = 0; start < size; start += length) {
            std::complex<float> twiddle(1);
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<float> even = values[start + k];
                const std::complex<float> odd = values[start + k + length / 2] * twiddle;
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
                twiddle *= turn;
            }
        }
    }
}

} // namespace

// The factor is the rate divided by 8000, at least 1. For example, 44100 Hz gives 5 and a lowered
// rate of 8820, so a window of 220 samples, a step of 88 and an FFT of 256.
FeatureStream::FeatureStream(int sampleRate)
    : factor(std::max(1, sampleRate / (highestRate / 2))), rate(sampleRate / factor),
      windowLength(int(rate * windowMs / 1000)), stepLength(int(rate * featureStepMs / 1000)), fftSize(1) {
    // A windowed sinc that keeps what lies below the lowered rate's limit.
    if (factor > 1) {
        // For factor 5 the filter has 41 taps, and its cutoff of 0.09 of the input rate lies just
        // under the lowered rate's half, 0.1.
        const int reach = 4 * factor;
        const double cutoff = 0.45 / factor;
        for (int tap = -reach; tap <= reach; ++tap) {
            const double x = 2 * std::numbers::pi * cutoff * tap;
            const double sinc = tap == 0 ? 1.0 : std::sin(x) / x;
            const double hann = 0.5 + 0.5 * std::cos(std::numbers::pi * tap / (reach + 1));
            lowPass.push_back(float(2 * cutoff * sinc * hann));
        }
        // Quiet before the first sample, so that the first output centres on it.
        history.assign(size_t(reach), 0);
    }
    while (fftSize < windowLength)
        fftSize <<= 1;
    for (int i = 0; i < windowLength; ++i)
        window.push_back(float(0.54 - 0.46 * std::cos(2 * std::numbers::pi * i / (windowLength - 1))));
    const double lowMel = mel(lowestHz);
    const double highMel = mel(std::min(highestHz, 0.48 * rate));
    const auto binOf = [this](double hz) { return hz * fftSize / rate; };
    // The 20 triangles use 22 points equally spaced in mel. Band b rises from point b to b + 1 and
    // falls to b + 2, so neighbouring bands overlap by half.
    for (int band = 0; band < melBands; ++band) {
        const double left = binOf(hzOfMel(lowMel + (highMel - lowMel) * band / (melBands + 1)));
        const double centre = binOf(hzOfMel(lowMel + (highMel - lowMel) * (band + 1) / (melBands + 1)));
        const double right = binOf(hzOfMel(lowMel + (highMel - lowMel) * (band + 2) / (melBands + 1)));
        std::vector<std::pair<int, float>> weights;
        // Only bins strictly inside a triangle get a weight; a band narrower than one bin may get
        // none.
        for (int bin = int(std::ceil(left)); bin <= int(right); ++bin) {
            const double weight =
                bin <= centre ? (bin - left) / (centre - left) : (right - bin) / (right - centre);
            if (weight > 0)
                weights.emplace_back(bin, float(weight));
        }
        melWeights.push_back(std::move(weights));
    }
    for (int c = 1; c <= cepstraPerFrame; ++c)
        for (int band = 0; band < melBands; ++band)
            dct.push_back(float(std::cos(std::numbers::pi * c * (band + 0.5) / melBands)));
}

void FeatureStream::add(std::span<const qint16> samples, SpeechFeatures& features) {
    if (factor == 1) {
        pending.insert(pending.end(), samples.begin(), samples.end());
    } else {
        // The filter's taps centre on every factor-th input sample; those whose reach is not read yet wait.
        history.insert(history.end(), samples.begin(), samples.end());
        const auto taps = qint64(lowPass.size());
        qint64 first = 0;
        // The history is cut at the first centre not yet made, so the samples its taps need stay
        // for the next add.
        for (; first + taps <= qint64(history.size()); first += factor) {
            float sum = 0;
            for (qint64 tap = 0; tap < taps; ++tap)
                sum += lowPass[size_t(tap)] * history[size_t(first + tap)];
            pending.push_back(sum);
        }
        history.erase(history.begin(), history.begin() + first);
    }
    qsizetype used = 0;
    // Frames overlap: each starts stepLength after the last, and the samples after the last full
    // frame stay pending for the next add.
    for (; qsizetype(pending.size()) - used >= windowLength; used += stepLength)
        addFrame(std::span(pending).subspan(size_t(used), size_t(windowLength)), features);
    pending.erase(pending.begin(), pending.begin() + used);
}

void FeatureStream::addFrame(std::span<const float> samples, SpeechFeatures& features) const {
    std::vector<std::complex<float>> spectrum(static_cast<size_t>(fftSize));
    for (size_t i = 0; i < samples.size(); ++i) {
        // Pre-emphasis raises the high frequencies. The first sample is taken against itself,
        // which leaves only 0.03 of it.
        const float previous = i > 0 ? samples[i - 1] : samples[0];
        spectrum[i] = (samples[i] - preEmphasis * previous) * window[i];
    }
    fft(spectrum);
    std::vector<float> logBands(melBands);
    double total = 0;
    for (int band = 0; band < melBands; ++band) {
        float power = 0;
        for (const auto& [bin, weight] : melWeights[size_t(band)])
            power += weight * std::norm(spectrum[size_t(bin)]);
        total += power;
        logBands[size_t(band)] = std::log(power + 1.0F);
    }
    features.energy.push_back(float(std::log(total + 1.0)));
    for (int c = 0; c < cepstraPerFrame; ++c) {
        float sum = 0;
        for (int band = 0; band < melBands; ++band)
            sum += dct[size_t(c * melBands + band)] * logBands[size_t(band)];
        features.values.push_back(sum);
    }
    // The slopes are left as zeros here; normaliseFeatures fills them.
    features.values.insert(features.values.end(), cepstraPerFrame, 0.0F);
}

void normaliseFeatures(SpeechFeatures& features) {
    const qsizetype count = features.frameCount();
    if (count == 0)
        return;
    std::vector<float> sorted = features.energy;
    // Frames at or above the median energy count as loud. The median frame itself always counts,
    // so loud is never zero.
    std::nth_element(sorted.begin(), sorted.begin() + count / 2, sorted.end());
    const float median = sorted[size_t(count / 2)];
    std::vector<double> sum(cepstraPerFrame, 0);
    std::vector<double> squares(cepstraPerFrame, 0);
    qsizetype loud = 0;
    for (qsizetype frame = 0; frame < count; ++frame) {
        if (features.energy[size_t(frame)] < median)
            continue;
        ++loud;
        for (int c = 0; c < cepstraPerFrame; ++c) {
            const double value = features.frame(frame)[c];
            sum[size_t(c)] += value;
            squares[size_t(c)] += value * value;
        }
    }
    for (int c = 0; c < cepstraPerFrame; ++c) {
        const double mean = sum[size_t(c)] / double(loud);
        // The variance is floored at 1e-6, so a constant cepstrum is divided by 0.001 instead of
        // zero.
        const double deviation = std::sqrt(std::max(1e-6, squares[size_t(c)] / double(loud) - mean * mean));
        for (qsizetype frame = 0; frame < count; ++frame) {
            float& value = features.frame(frame)[c];
            value = float((value - mean) / deviation);
        }
    }
    // The slope over two frames on each side.
    for (qsizetype frame = 0; frame < count; ++frame) {
        const auto at = [&features, count](qsizetype index) {
            return features.frame(std::clamp<qsizetype>(index, 0, count - 1));
        };
        // The slope divides by 2 × (1² + 2²) = 10, the usual regression over ±2 frames. At the
        // edges the nearest frame stands in for the missing ones.
        for (int c = 0; c < cepstraPerFrame; ++c)
            features.frame(frame)[cepstraPerFrame + c] =
                (at(frame + 1)[c] - at(frame - 1)[c] + 2 * (at(frame + 2)[c] - at(frame - 2)[c])) / 10;
    }
}
