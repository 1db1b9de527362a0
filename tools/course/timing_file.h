#pragma once

#include "library/import_material.h"
#include "timed_sentences.h"

#include <optional>

// The sentences of a lyrics (.lrc) or subtitle (.srt, .vtt) file, told apart by the name's suffix or a
// "WEBVTT" header; nothing, with the reason in error, when it cannot be read.
std::optional<TimedSentences> readTimingFile(const QString& path, QString* error);
