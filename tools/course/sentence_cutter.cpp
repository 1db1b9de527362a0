#include "sentence_cutter.h"

#include "recording_reader.h"
#include "timed_sentences.h"

#include <algorithm>

namespace {

const qsizetype readChunk = 65536;

// A 10 ms window is quiet when no sample in it reaches this share of the sentence's loudest one.
const int quietShare = 16;
const int quietFloor = 64;

// Speech shorter than this after a pause this long, running into a sentence's end time, belongs to the
// next sentence: its time came a little late.
const qint64 bleedPauseMs = 300;
const qint64 bleedSpeechMs = 300;

int quietThreshold(int loudest) {
    return std::max(quietFloor, loudest / quietShare);
}

bool isLoud(std::span<const qint16> window, int threshold) {
    return std::any_of(window.begin(), window.end(),
                       [threshold](qint16 s) { return std::abs(int(s)) >= threshold; });
}

// How many samples, taken outward from the sentence, stay quiet: whole 10 ms windows up to the first loud
// one, and at most all of them.
qint64 quietRun(const std::vector<qint16>& outward, qint64 window, int threshold) {
    qint64 quiet = 0;
    while (quiet < qint64(outward.size())) {
        const qint64 end = std::min<qint64>(quiet + window, outward.size());
        if (isLoud(std::span(outward).subspan(size_t(quiet), size_t(end - quiet)), threshold))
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

SentenceCut SentenceCutter::cut(qint64 startMs, std::optional<qint64> endMs) {
    const qint64 lead = sampleAt(leadMs);
    const qint64 start = sampleAt(startMs);
    qint64 end = std::min(endMs ? sampleAt(*endMs) : sampleCount, sampleCount);
    if (start >= sampleCount || end <= start)
        return {};
    dropBefore(start - lead);
    SentenceCut::End how = SentenceCut::End::Times;
    if (!endMs || end - start > sampleAt(longestSpeechMs)) {
        const SpeechEnd speech = speechEnd(start);
        end = std::min(end, speech.sample);
        how = speech.end;
    }
    readUpTo(end + sampleAt(tailMs));
    end = std::min(end, readEnd());
    const int peak = loudest(span(start, end));
    loudestSpeech = std::max(loudestSpeech, peak);
    lastEnd = end;
    const int threshold = quietThreshold(peak);
    const qint64 window = std::max<qint64>(1, sampleAt(10));
    const qint64 speechStop = speechStopBefore(start, end, window, threshold);

    const std::span<const qint16> before = span(std::max(bufferStart, start - lead), start);
    const std::vector<qint16> beforeOutward(before.rbegin(), before.rend());
    const std::span<const qint16> after =
        span(speechStop, std::min(readEnd(), speechStop + sampleAt(tailMs)));
    const std::vector<qint16> afterOutward(after.begin(), after.end());
    const qint64 first = start - quietRun(beforeOutward, window, threshold);
    return {span(first, speechStop + quietRun(afterOutward, window, threshold)), how, first};
}

// The end of the last loud window between start and end; end itself when none is loud, so that a sentence
// too quiet to tell from its silence keeps its times. Speech cut off by the end after a pause, too short for
// a word, is the next sentence starting before its time: the sentence's own speech ends before that pause.
qint64 SentenceCutter::speechStopBefore(qint64 start, qint64 end, qint64 window, int threshold) const {
    const qint64 gap = sampleAt(bleedPauseMs);
    qint64 stop = -1;
    qint64 beforeLastGap = -1;
    qint64 afterLastGap = -1;
    for (qint64 at = start; at < end; at += window) {
        const qint64 windowEnd = std::min(at + window, end);
        if (!isLoud(span(at, windowEnd), threshold))
            continue;
        if (stop >= 0 && at - stop >= gap) {
            beforeLastGap = stop;
            afterLastGap = at;
        }
        stop = windowEnd;
    }
    if (stop < 0)
        return end;
    const bool nextSentenceBegun =
        beforeLastGap >= 0 && stop == end && end - afterLastGap < sampleAt(bleedSpeechMs);
    return nextSentenceBegun ? beforeLastGap : stop;
}

// The end of the last loud window before the first pause of endingPauseMs that follows speech; when the
// recording ends first, the end of its speech; longestSpeechMs after the start when neither comes before.
SentenceCutter::SpeechEnd SentenceCutter::speechEnd(qint64 start) {
    const qint64 bound = start + sampleAt(longestSpeechMs);
    readUpTo(bound);
    const qint64 available = std::min(bound, readEnd());
    const int threshold = quietThreshold(loudest(span(start, available)));
    const qint64 window = std::max<qint64>(1, sampleAt(10));
    const qint64 pause = sampleAt(endingPauseMs);
    qint64 speechEnd = -1;
    for (qint64 at = start; at < available; at += window) {
        const qint64 windowEnd = std::min(at + window, available);
        if (isLoud(span(at, windowEnd), threshold))
            speechEnd = windowEnd;
        else if (speechEnd >= 0 && windowEnd - speechEnd >= pause)
            return {speechEnd, SentenceCut::End::Pause};
    }
    if (available < bound)
        return {speechEnd >= 0 ? speechEnd : available, SentenceCut::End::Times};
    return {bound, SentenceCut::End::Bound};
}

qint64 SentenceCutter::soundAfterMs() {
    const int threshold = quietThreshold(loudestSpeech);
    const qint64 window = std::max<qint64>(1, sampleAt(10));
    dropBefore(lastEnd);
    qint64 loudWindows = 0;
    for (bool atEnd = false; !atEnd;) {
        readUpTo(bufferStart + readChunk);
        atEnd = readEnd() < bufferStart + readChunk;
        // Whole windows only, but for the recording's last one.
        const qint64 usable = atEnd ? qint64(buffer.size()) : qint64(buffer.size()) / window * window;
        for (qint64 at = 0; at < usable; at += window) {
            if (isLoud(span(bufferStart + at, bufferStart + std::min(at + window, usable)), threshold))
                ++loudWindows;
        }
        dropBefore(bufferStart + usable);
    }
    return loudWindows * window * 1000 / reader.sampleRate();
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
    while (readEnd() < sample) {
        const qsizetype wanted = qsizetype(std::min<qint64>(readChunk, sample - readEnd()));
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
