#pragma once

#include <QtGlobal>
#include <optional>
#include <span>
#include <vector>

class RecordingReader;

// The most quiet a cut takes in before and after its sentence, so that no word starts or ends abruptly.
constexpr qint64 leadMs = 150;

// Cuts sentences out of a recording as it is read, at sample accuracy: from the start to the end time of
// each sentence, widened by up to leadMs of the quiet beside it (never into a neighbour's words). Only the
// stretch from the current sentence on is kept in memory.
class SentenceCutter {
public:
    explicit SentenceCutter(RecordingReader& reader);

    // The samples of a sentence, valid until the next cut; empty when it starts after the recording's end.
    // Sentences must come in the order of their start.
    std::span<const qint16> cut(qint64 startMs, std::optional<qint64> endMs);

private:
    qint64 sampleAt(qint64 milliseconds) const;
    void dropBefore(qint64 sample);
    void readUpTo(qint64 sample);
    std::span<const qint16> span(qint64 first, qint64 end) const;

    RecordingReader& reader;
    qint64 sampleCount;
    std::vector<qint16> buffer; // samples from bufferStart on
    qint64 bufferStart = 0;
};
