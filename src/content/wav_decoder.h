#pragma once

#include "content/decoded_audio.h"

// The whole WAV file as 16-bit samples, whatever its sample format; empty on any failure.
DecodedAudio decodeWavFile(const QString& path);
