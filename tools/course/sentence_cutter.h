#pragma once

#include <QtGlobal>
#include <optional>
#include <span>
#include <vector>

class RecordingReader;

// The most quiet a cut takes in before its sentence, so that no word starts abruptly.
constexpr qint64 leadMs = 150;
// The most quiet a cut keeps after its sentence's speech ends: the last word's fading and a breath before
// the learner's turn, but not the pause that a timing file's next line leaves before it.
constexpr qint64 tailMs = 250;
// The longest a sentence's speech runs. A sentence without an end time, or whose times span more, ends
// where its speech pauses, and at the latest this long after its start: so a last line stamped early never
// takes the rest of a long recording, and no cut holds more than this in memory.
constexpr qint64 longestSpeechMs = 30000;
// Quiet this long after speech ends such a sentence: longer than a pause within a sentence.
constexpr qint64 endingPauseMs = 700;

// One sentence cut out of the recording.
struct SentenceCut {
    enum class End { Times, Pause, Bound };
    std::span<const qint16> samples; // empty when it starts after the recording's end
    End end = End::Times;            // at its end time (or the recording's end), where its speech paused,
                                     // or at longestSpeechMs
    qint64 firstSample = 0;          // where the samples start in the recording
};

// Cuts sentences out of a recording as it is read, at sample accuracy: from the start of each sentence,
// widened by up to leadMs of the quiet before it, to where its speech ends before its end time, followed by
// up to tailMs of quiet (never into a neighbour's words). Only the stretch from the current sentence on is
// kept in memory, never more than longestSpeechMs, the lead and the tail.
class SentenceCutter {
public:
    explicit SentenceCutter(RecordingReader& reader);

    // The samples of a sentence, valid until the next cut. Sentences must come in the order of their start.
    SentenceCut cut(qint64 startMs, std::optional<qint64> endMs);

    // After the last cut: how long the rest of the recording holds sound as loud as the sentences' speech,
    // in 10 ms windows. Reads the rest in bounded memory.
    qint64 soundAfterMs();

private:
    struct SpeechEnd {
        qint64 sample;
        SentenceCut::End end;
    };
    SpeechEnd speechEnd(qint64 start);
    qint64 speechStopBefore(qint64 start, qint64 end, qint64 window, int threshold) const;
    qint64 sampleAt(qint64 milliseconds) const;
    void dropBefore(qint64 sample);
    void readUpTo(qint64 sample);
    std::span<const qint16> span(qint64 first, qint64 end) const;
    qint64 readEnd() const { return bufferStart + qint64(buffer.size()); }

    RecordingReader& reader;
    qint64 sampleCount;
    std::vector<qint16> buffer; // samples from bufferStart on
    qint64 bufferStart = 0;
    qint64 lastEnd = 0;    // where the last cut's sentence ended, without its lead
    int loudestSpeech = 0; // the loudest sample of the sentences cut so far
};
