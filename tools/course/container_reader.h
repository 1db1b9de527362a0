#pragma once

#include "recording_reader.h"

#include <memory>

// The audio track of any container FFmpeg's libraries read (M4A/AAC, MP4, WebM, Opus, MKV, …), decoded
// front to back and mixed to mono 16-bit samples at the track's own rate. Nothing, with a reason in error,
// when the file holds no audio FFmpeg can decode.
std::unique_ptr<RecordingReader> openContainerRecording(const QString& path, QString* error);
