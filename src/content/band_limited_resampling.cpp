#include "content/band_limited_resampling.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Zero crossings of the sinc on each side, and table points per input sample: the kernel is read from a
// table, since a sine per tap would cost seconds on a minute at 192 kHz.
const int zeroCrossings = 16;
const int tablePointsPerSample = 256;
// The pass band ends a little below the lower rate's limit, leaving the filter room to fall.
const double passBand = 0.92;

double blackman(double x) {
    return 0.42 + 0.5 * std::cos(std::numbers::pi * x) + 0.08 * std::cos(2 * std::numbers::pi * x);
}

} // namespace

std::vector<qint16> bandLimitedResampling(std::span<const qint16> mono, int fromRate, int toRate) {
    if (fromRate == toRate || fromRate <= 0 || toRate <= 0)
        return {mono.begin(), mono.end()};
    const double step = double(fromRate) / double(toRate);
    // In cycles per input sample.
    const double cutoff = 0.5 * passBand * std::min(1.0, 1.0 / step);
    const double reach = zeroCrossings / (2 * cutoff);
    std::vector<double> kernel(size_t(std::ceil(reach * tablePointsPerSample)) + 2);
    for (size_t point = 0; point < kernel.size(); ++point) {
        const double distance = double(point) / tablePointsPerSample;
        const double x = 2 * cutoff * distance;
        const double sinc = x == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        kernel[point] = distance >= reach ? 0.0 : sinc * blackman(distance / reach);
    }
    const auto tap = [&kernel](double distance) {
        const double position = std::abs(distance) * tablePointsPerSample;
        const auto index = size_t(position);
        if (index + 1 >= kernel.size())
            return 0.0;
        const double fraction = position - double(index);
        return kernel[index] * (1 - fraction) + kernel[index + 1] * fraction;
    };
    const auto outputSize = size_t(double(mono.size()) / step);
    std::vector<qint16> resampled(outputSize);
    for (size_t output = 0; output < outputSize; ++output) {
        const double centre = double(output) * step;
        const auto first = qint64(std::max(0.0, std::ceil(centre - reach)));
        const auto last = std::min(qint64(mono.size()) - 1, qint64(std::floor(centre + reach)));
        double sum = 0;
        double weights = 0;
        for (qint64 input = first; input <= last; ++input) {
            const double weight = tap(centre - double(input));
            sum += weight * mono[size_t(input)];
            weights += weight;
        }
        // Divided by the weights: a steady level stays exactly itself, also at the recording's edges.
        const double value = weights > 0 ? sum / weights : 0;
        resampled[output] = qint16(std::clamp(std::lround(value), -32768L, 32767L));
    }
    return resampled;
}
