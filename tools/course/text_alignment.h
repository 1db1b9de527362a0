#pragma once

#include "course_text.h"
#include "library/course_maker.h"
#include "timed_sentences.h"

#include <functional>
#include <optional>
#include <span>

struct SpokenScore;

// Told after each sentence is placed, and asked before each whether to stop.
struct AlignmentProgress {
    std::function<bool()> cancelled;
    std::function<void(int done, int total)> aligned;
};

// What the recogniser hears of a sentence in a stretch of a recording (mono, speechSampleRate): the share
// of its words and where it said them.
using SentenceHearing = std::function<SpokenScore(const QString& sentence, std::span<const qint16> speech)>;

struct TextTiming {
    QList<TimedSentence> sentences; // in the text's order; fewer when the recording ends before the text
    QList<SentenceCheck> checks;    // what was heard of each, when a hearing was given
};

// Where each sentence of a text is said in a recording, in the text's order: the text spoken by the guide
// voice is matched with the recording by dynamic time warping over cepstral features, a few sentences at a
// time over the stretch after the sentences placed (so music, applause or words not in the text are passed
// over), first in 40 ms steps, then in 10 ms steps around each match. With a hearing, each sentence is then
// listened for from just before its match (or the end of the one before, when later) to just after it, and
// where it is heard, it is placed; where not, it is listened for over the half minute after the one
// before. A sentence heard nowhere keeps its match but moves nothing on, so one sentence the recording
// leaves out does not carry the next ones away. Nothing, with the reason in error, when the recording
// cannot be read or the voice cannot speak; nothing, without one, when cancelled.
std::optional<TextTiming> alignText(const QString& audioPath, const QList<TextSentence>& sentences,
                                    const AlignmentProgress& progress, const SentenceHearing& hearing,
                                    QString* error);
