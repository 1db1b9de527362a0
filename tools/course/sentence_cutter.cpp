#include "sentence_cutter.h"

#include "recording_reader.h"
#include "timed_sentences.h"

#include <algorithm>

namespace {

const qsizetype readChunk = 65536;

// A 10 ms window is quiet when no sample in it reaches this share of the sentence's loudest one.
const int quietShare = 16;
const int quietFloor = 64;

// How many samples, taken outward from the sentence, stay quiet: whole 10 ms windows up to the first loud
// one, and at most all of them.
qint64 quietRun(const std::vector<qint16>& outward, qint64 window, int threshold) {
    qint64 quiet = 0;
    while (quiet < qint64(outward.size())) {
        const qint64 end = std::min<qint64>(quiet + window, outward.size());
        const bool loud = std::any_of(outward.begin() + quiet, outward.begin() + end,
                                      [threshold](qint16 s) { return std::abs(int(s)) >= threshold; });
        if (loud)
            break;
        quiet = end;
    }
    return quiet;
}

int loudest(std::span<const qint16> samples) {
    int peak = 0;
    for (const qint16 s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

} // namespace

SentenceCutter::SentenceCutter(RecordingReader& reader) : reader(reader), sampleCount(reader.sampleCount()) {}

std::span<const qint16> SentenceCutter::cut(qint64 startMs, std::optional<qint64> endMs) {
    const qint64 lead = sampleAt(leadMs);
    const qint64 start = sampleAt(startMs);
    const qint64 end = std::min(endMs ? sampleAt(*endMs) : sampleCount, sampleCount);
    if (start >= sampleCount || end <= start)
        return {};
    dropBefore(start - lead);
    readUpTo(end + lead);
    const qint64 readEnd = bufferStart + qint64(buffer.size());
    const int threshold = std::max(quietFloor, loudest(span(start, std::min(end, readEnd))) / quietShare);
    const qint64 window = std::max<qint64>(1, sampleAt(10));

    const std::span<const qint16> before = span(std::max(bufferStart, start - lead), start);
    const std::vector<qint16> beforeOutward(before.rbegin(), before.rend());
    const std::span<const qint16> after = span(end, std::min(readEnd, end + lead));
    const std::vector<qint16> afterOutward(after.begin(), after.end());
    return span(start - quietRun(beforeOutward, window, threshold),
                std::min(end, readEnd) + quietRun(afterOutward, window, threshold));
}

qint64 SentenceCutter::sampleAt(qint64 milliseconds) const {
    // No recording reaches the latest time; bounded so, the product cannot overflow at any rate.
    return (std::clamp<qint64>(milliseconds, 0, latestStampMs) * reader.sampleRate() + 500) / 1000;
}

void SentenceCutter::dropBefore(qint64 sample) {
    const qint64 count = std::clamp<qint64>(sample - bufferStart, 0, qint64(buffer.size()));
    buffer.erase(buffer.begin(), buffer.begin() + count);
    bufferStart += count;
    if (!buffer.empty() || bufferStart >= sample)
        return;
    // Samples before the buffer that no sentence needs are read and passed over.
    std::vector<qint16> skipped(readChunk);
    while (bufferStart < sample) {
        const qsizetype got =
            reader.read(skipped.data(), qsizetype(std::min<qint64>(readChunk, sample - bufferStart)));
        if (got <= 0)
            break;
        bufferStart += got;
    }
}

void SentenceCutter::readUpTo(qint64 sample) {
    while (bufferStart + qint64(buffer.size()) < sample) {
        const qsizetype wanted =
            qsizetype(std::min<qint64>(readChunk, sample - bufferStart - qint64(buffer.size())));
        const size_t filled = buffer.size();
        buffer.resize(filled + size_t(wanted));
        const qsizetype got = reader.read(buffer.data() + filled, wanted);
        buffer.resize(filled + size_t(std::max<qsizetype>(got, 0)));
        if (got <= 0)
            break;
    }
}

std::span<const qint16> SentenceCutter::span(qint64 first, qint64 end) const {
    const qint64 from = std::clamp<qint64>(first - bufferStart, 0, qint64(buffer.size()));
    const qint64 to = std::clamp<qint64>(end - bufferStart, from, qint64(buffer.size()));
    return {buffer.data() + from, size_t(to - from)};
}
