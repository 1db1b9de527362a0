#pragma once

#include "course_text.h"
#include "timed_sentences.h"

#include <functional>
#include <optional>

// Told after each sentence is placed, and asked before each whether to stop.
struct AlignmentProgress {
    std::function<bool()> cancelled;
    std::function<void(int done, int total)> aligned;
};

// Where each sentence of a text is said in a recording, in the text's order: the text spoken by the guide
// voice is matched with the recording by dynamic time warping over cepstral features, first in 40 ms steps
// over the stretch after the sentence before (so music, applause or words not in the text are passed
// over), then in 10 ms steps around that match. Nothing, with the reason in error, when the recording
// cannot be read or the voice cannot speak; nothing, without one, when cancelled.
std::optional<QList<TimedSentence>> alignText(const QString& audioPath, const QList<TextSentence>& sentences,
                                              const AlignmentProgress& progress, QString* error);
