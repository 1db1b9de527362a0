/*
 * Serves stretches of samples from one forward-only RecordingReader. clip reopens the recording
 * when asked for a start behind the buffer, and passOver discards samples up to the start. The
 * buffer then grows in reads of up to 65536 samples until it covers the stretch or the reader
 * stops yielding.
 */
#include "clip_reader.h"

#include "recording_reader.h"

#include <algorithm>

namespace {

const qsizetype readChunk = 65536;

} // namespace

ClipReader::ClipReader(QString audioPath) : audioPath(std::move(audioPath)) {}

ClipReader::~ClipReader() = default;

int ClipReader::sampleRate() const {
    return reader ? reader->sampleRate() : 0;
}

bool ClipReader::openFromTheStart(QString* error) {
    reader = openRecording(audioPath, error);
    buffer.clear();
    bufferStart = 0;
    return reader != nullptr;
}

// Drops what lies before the stretch, and reads and drops what lies between.
void ClipReader::passOver(qint64 firstSample) {
    const qint64 dropped = std::clamp<qint64>(firstSample - bufferStart, 0, qint64(buffer.size()));
    buffer.erase(buffer.begin(), buffer.begin() + dropped);
    bufferStart += dropped;
    std::vector<qint16> skipped;
    // Only an empty buffer leaves a gap to read past. A read that yields nothing stops early, with
    // bufferStart short of firstSample, and clip then returns an empty span.
    while (buffer.empty() && bufferStart < firstSample) {
        skipped.resize(size_t(std::min<qint64>(readChunk, firstSample - bufferStart)));
        const qsizetype got = reader->read(skipped.data(), qsizetype(skipped.size()));
        if (got <= 0)
            return;
        bufferStart += got;
    }
}

std::optional<std::span<const qint16>> ClipReader::clip(qint64 firstSample, qint64 count, QString* error) {
    // A start behind the buffer cannot be reached by reading on, so the recording is read again
    // from sample 0.
    if ((!reader || firstSample < bufferStart) && !openFromTheStart(error))
        return std::nullopt;
    passOver(firstSample);
    const qint64 end = firstSample + std::max<qint64>(count, 0);
    while (bufferStart <= firstSample && readEnd() < end) {
        const qsizetype wanted = qsizetype(std::min<qint64>(readChunk, end - readEnd()));
        const size_t filled = buffer.size();
        buffer.resize(filled + size_t(wanted));
        const qsizetype got = reader->read(buffer.data() + filled, wanted);
        buffer.resize(filled + size_t(std::max<qsizetype>(got, 0)));
        if (got <= 0)
            break;
    }
    if (bufferStart > firstSample)
        return std::span<const qint16>();
    const qint64 from = std::min<qint64>(firstSample - bufferStart, qint64(buffer.size()));
    // Both bounds are clamped to the buffer, so a stretch past the end comes out short or empty.
    // For example, a buffer holding 100..249 asked for 100 samples from 200 gives 200..249.
    const qint64 to = std::clamp<qint64>(end - bufferStart, from, qint64(buffer.size()));
    return std::span<const qint16>(buffer.data() + from, size_t(to - from));
}
