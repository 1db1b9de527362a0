#pragma once

#include "timed_sentences.h"

// The sentences of an SRT subtitle file: one per cue with English text, timed by the cue's start and end.
// The lines of a cue are joined with a blank; tags such as <i> and a Chinese translation are left out.
TimedSentences parseSrt(const QString& text);

// The same for a WebVTT file: the "WEBVTT" header, cue identifiers, cue settings, NOTE, STYLE and REGION
// blocks are skipped.
TimedSentences parseVtt(const QString& text);
