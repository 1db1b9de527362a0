#pragma once

#include <QByteArray>

// True when the bytes start like an MP3 file: an MPEG Layer III frame header, possibly behind ID3v2 tags.
// Catches the usual mistakes (WAV, text, an empty or misnamed file) without decoding anything.
bool looksLikeMp3(const QByteArray& bytes);
