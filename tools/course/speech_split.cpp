/*
 * Splits a sentence's samples into consecutive spans, one per text piece. Each boundary is first
 * placed in proportion to the characters before it, then moved to the quietest 10 ms window within
 * a second on either side. The last piece takes the rest, and the spans point into the given
 * samples.
 */
#include "speech_split.h"

#include <algorithm>
#include <numeric>

namespace {

int loudest(std::span<const qint16> samples) {
    int peak = 0;
    for (const qint16 s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// The middle of the quietest window between `from` and `to`; of equally quiet ones, the nearest to `aim`.
qsizetype quietestPoint(std::span<const qint16> samples, qsizetype from, qsizetype to, qsizetype aim,
                        qsizetype window) {
    qsizetype best = aim;
    int bestPeak = std::numeric_limits<int>::max();
    // Windows start at from and step by their own length, and only whole ones before to are tried;
    // when none fits, aim is returned.
    for (qsizetype at = from; at + window <= to; at += window) {
        const int peak = loudest(samples.subspan(size_t(at), size_t(window)));
        const qsizetype middle = at + window / 2;
        if (peak < bestPeak || (peak == bestPeak && std::abs(middle - aim) < std::abs(best - aim))) {
            bestPeak = peak;
            best = middle;
        }
    }
    return best;
}

} // namespace

QList<std::span<const qint16>> splitSpeech(std::span<const qint16> samples,
                                           const QList<qsizetype>& pieceLengths, int sampleRate) {
    // The floor of 1 avoids a division by zero when every length is zero.
    const qsizetype total =
        std::max<qsizetype>(1, std::accumulate(pieceLengths.begin(), pieceLengths.end(), 0));
    const qsizetype count = qsizetype(samples.size());
    const qsizetype window = std::max(1, sampleRate / 100);
    QList<std::span<const qint16>> pieces;
    qsizetype start = 0;
    qsizetype characters = 0;
    for (qsizetype index = 0; index + 1 < pieceLengths.size(); ++index) {
        characters += pieceLengths[index];
        // With lengths 10, 20 and 10 and 64000 samples, the boundaries aim at 16000 and 48000,
        // each searched within 16000 samples either side at 16 kHz.
        const qsizetype proportional = qsizetype(double(count) * double(characters) / double(total));
        const qsizetype from = std::clamp<qsizetype>(proportional - sampleRate, start + 1, count);
        const qsizetype to = std::clamp<qsizetype>(proportional + sampleRate, from, count);
        // Clamping to start + 1 keeps each cut after the previous one, so no earlier piece is
        // empty.
        const qsizetype cut =
            std::clamp<qsizetype>(quietestPoint(samples, from, to, proportional, window), start + 1, count);
        pieces.append(samples.subspan(size_t(start), size_t(cut - start)));
        start = cut;
    }
    pieces.append(samples.subspan(size_t(start)));
    return pieces;
}
