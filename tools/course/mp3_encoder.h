#pragma once

#include <QByteArray>
#include <future>
#include <vector>

// Mono samples as an MP3 recording (LAME, 64 kbit/s) whose LAME tag gives the encoder's delay and padding,
// so that a gapless decoder such as the program's player measures exactly the samples given. Empty when
// the encoder fails.
QByteArray encodeMonoMp3(const qint16* samples, qsizetype count, int sampleRate);

// The same, encoded on a thread of its own while the caller goes on: the same bytes as encodeMonoMp3.
std::future<QByteArray> encodeMonoMp3Aside(std::vector<qint16> samples, int sampleRate);
