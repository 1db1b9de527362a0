#pragma once

#include "library/course_maker.h"
#include "timed_sentences.h"

#include <optional>

// The sentences of a plain text said in a recording, timed where the recording says them (see alignText):
// one lesson, whatever blank lines or headings the text holds. Its lines without English and the sentences
// not found in the recording are told as dropped. Each sentence placed is told to `progress`, and on a
// terminal. Nothing, with the reason printed, when the text or the recording cannot be read; nothing when
// cancelled.
std::optional<TimedSentences> timeScript(const QString& audioPath, const QString& scriptPath,
                                         CourseProgress& progress);
