#pragma once

#include <QByteArray>
#include <QString>

// A whole recording as interleaved signed 16-bit samples in native byte order.
struct DecodedAudio {
    int sampleRate = 0;
    int channelCount = 0;
    QByteArray pcm;

    bool isEmpty() const { return pcm.isEmpty() || sampleRate <= 0 || channelCount <= 0; }
    // Rounded to the nearest millisecond; 0 when empty.
    qint64 lengthMs() const;
};

// Whether a recording of this many frames can be played: 4 to 192 kHz, 1 to 8 channels, samples that fit
// in memory. The sound system divides by the rate in places, and a rate of a few hertz crashes it.
bool isPlayableFormat(qint64 sampleRate, qint64 channelCount, qint64 frames);

// Decodes an MP3 or a WAV file, told apart by their first bytes whatever the file is called. Anything else,
// and any failure, gives an empty result.
DecodedAudio decodeAudioFile(const QString& path);
