#pragma once

#include "timed_sentences.h"

#include <QString>
#include <optional>

// The sentences of the first subtitle track of a video (or any container FFmpeg reads), taken as an SRT
// file would be; each line number is the cue's number in the track. Nothing, with the reason in error,
// when the file holds no text subtitle track.
std::optional<TimedSentences> readSubtitleTrack(const QString& path, QString* error);
