#include "timing_shift.h"

#include "recording_reader.h"

#include <algorithm>
#include <vector>

namespace {

const qint64 frameMs = 10;
const qint64 widestShiftMs = 30000;
// Shifts closer than this to no shift, or to a better one, are the same shift.
const qint64 sameShiftMs = 500;
const int shiftsTried = 3;
// Speech after a sentence's start, and quiet before it, looked at to tell a start.
const qint64 speechAfterMs = 500;
const qint64 quietBeforeMs = 300;

// Each 10 ms frame's loudest sample.
std::vector<int> framePeaks(RecordingReader& reader) {
    const qint64 frame = std::max<qint64>(1, reader.sampleRate() * frameMs / 1000);
    std::vector<int> peaks;
    std::vector<qint16> block(size_t(frame) * 64);
    int peak = 0;
    qint64 inFrame = 0;
    while (const qsizetype read = reader.read(block.data(), qsizetype(block.size()))) {
        for (qsizetype index = 0; index < read; ++index) {
            peak = std::max(peak, std::abs(int(block[size_t(index)])));
            if (++inFrame == frame) {
                peaks.push_back(peak);
                peak = 0;
                inFrame = 0;
            }
        }
    }
    return peaks;
}

// Counts of speech frames before each frame: a frame is speech when it reaches a sixteenth of the level
// most loud frames reach, as the cutter tells speech from quiet.
std::vector<int> speechBefore(std::vector<int> peaks) {
    std::vector<int> sorted = peaks;
    const size_t high = sorted.size() * 95 / 100;
    std::nth_element(sorted.begin(), sorted.begin() + qsizetype(high), sorted.end());
    const int threshold = std::max(64, sorted[high] / 16);
    std::vector<int> counts(peaks.size() + 1, 0);
    for (size_t index = 0; index < peaks.size(); ++index)
        counts[index + 1] = counts[index] + (peaks[index] >= threshold ? 1 : 0);
    return counts;
}

} // namespace

QList<qint64> likelyShifts(const QString& audioPath, const QList<TimedSentence>& sentences) {
    QString error;
    const std::unique_ptr<RecordingReader> reader = openRecording(audioPath, &error);
    if (!reader || sentences.isEmpty())
        return {};
    const std::vector<int> peaks = framePeaks(*reader);
    if (peaks.empty())
        return {};
    const std::vector<int> counts = speechBefore(peaks);
    const qint64 frames = qint64(peaks.size());
    const auto speechIn = [&](qint64 from, qint64 to) {
        return counts[size_t(std::clamp<qint64>(to, 0, frames))] -
               counts[size_t(std::clamp<qint64>(from, 0, frames))];
    };
    // How well the starts moved by a shift meet speech that follows quiet.
    const qint64 widest = widestShiftMs / frameMs;
    std::vector<qint64> fit(size_t(2 * widest + 1));
    for (qint64 shift = -widest; shift <= widest; ++shift) {
        qint64 sum = 0;
        for (const TimedSentence& sentence : sentences) {
            const qint64 start = sentence.startMs / frameMs + shift;
            sum += speechIn(start, start + speechAfterMs / frameMs) -
                   speechIn(start - quietBeforeMs / frameMs, start) * speechAfterMs / quietBeforeMs;
        }
        fit[size_t(shift + widest)] = sum;
    }
    std::vector<qint64> order(fit.size());
    for (size_t index = 0; index < order.size(); ++index)
        order[index] = qint64(index) - widest;
    std::stable_sort(order.begin(), order.end(),
                     [&](qint64 a, qint64 b) { return fit[size_t(a + widest)] > fit[size_t(b + widest)]; });
    QList<qint64> chosen;
    QList<qint64> seen{0};
    for (const qint64 shift : order) {
        const qint64 ms = shift * frameMs;
        if (std::any_of(seen.begin(), seen.end(),
                        [ms](qint64 other) { return std::abs(ms - other) < sameShiftMs; }))
            continue;
        seen.append(ms);
        chosen.append(ms);
        if (chosen.size() == shiftsTried)
            break;
    }
    return chosen;
}
