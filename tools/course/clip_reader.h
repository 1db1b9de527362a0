#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class RecordingReader;

// Reads stretches of a recording by their samples, in the order of their start as a rule, keeping only
// the current one in memory: a stretch that starts before the last one opens the recording again.
class ClipReader {
public:
    explicit ClipReader(QString audioPath);
    ~ClipReader();
    ClipReader(const ClipReader&) = delete;
    ClipReader& operator=(const ClipReader&) = delete;

    // Up to `count` samples from `firstSample` on, fewer past the recording's end, valid until the next
    // call; nothing, with the reason in `error`, when the recording cannot be read.
    std::optional<std::span<const qint16>> clip(qint64 firstSample, qint64 count, QString* error);
    // The recording's rate; 0 before the first clip.
    int sampleRate() const;

private:
    bool openFromTheStart(QString* error);
    void passOver(qint64 firstSample);
    qint64 readEnd() const { return bufferStart + qint64(buffer.size()); }

    QString audioPath;
    std::unique_ptr<RecordingReader> reader;
    std::vector<qint16> buffer; // samples from bufferStart on
    qint64 bufferStart = 0;
};
