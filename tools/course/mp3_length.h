#pragma once

#include <QByteArray>
#include <optional>

// The playing time of an MP3 recording in milliseconds, decoded exactly (gapless); nothing when the bytes
// hold no decodable MP3 audio.
std::optional<qint64> mp3Milliseconds(const QByteArray& bytes);
