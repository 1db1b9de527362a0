#pragma once

#include "library/course_maker.h"
#include "timed_sentences.h"

#include <optional>

class SpeechScorer;

struct ScriptTiming {
    TimedSentences timed;
    QList<SentenceCheck> checks; // what the recogniser heard of each sentence; none without one
};

// The sentences of a plain text said in a recording, timed where the recording says them (see alignText),
// listened for by the scorer when there is one: one lesson, whatever blank lines or headings the text
// holds. Its lines without English and the sentences after the recording's end are told as dropped. Each
// sentence placed is told to `progress`, and on a terminal. Nothing, with the reason printed, when the text
// or the recording cannot be read; nothing when cancelled.
std::optional<ScriptTiming> timeScript(const QString& audioPath, const QString& scriptPath,
                                       SpeechScorer* scorer, CourseProgress& progress);
