#pragma once

#include "timed_sentences.h"

#include <optional>

// The timing file beside a recording: its base name with .lrc, .srt or .vtt (or in capitals); empty when
// there is none.
QString timingFileBeside(const QString& recordingPath);

// The sentences of a lyrics (.lrc) or subtitle (.srt, .vtt) file, told apart by the name's suffix or a
// "WEBVTT" header; nothing, with the reason in error, when it cannot be read.
std::optional<TimedSentences> readTimingFile(const QString& path, QString* error);
