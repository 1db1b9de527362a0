#pragma once

#include "content/decoded_audio.h"

// The whole MP3 file, trimmed to its exact (gapless) length; empty on any failure.
DecodedAudio decodeMp3File(const QString& path);
