#pragma once

#include "timed_sentences.h"

// The sentences of an LRC lyrics file. Every stamp of a line ([mm:ss.xx], [mm:ss:xx], [mm:ss]) times the
// line's text; [offset:±ms] moves every stamp earlier (+) or later (-); other tags are skipped. Lines are
// taken in time order; of the lines sharing one time, the one with English is the sentence and the
// others (a translation on its own line) are dropped. A sentence ends where the next stamped line starts,
// whatever that line holds; the last one runs to the end of the recording.
TimedSentences parseLrc(const QString& text);
