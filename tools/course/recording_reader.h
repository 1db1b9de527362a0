#pragma once

#include <QString>
#include <memory>

// A recording read front to back as mono 16-bit samples at its own rate, so that an hour-long lesson never
// has to be held whole. MP3 through mpg123, WAV, FLAC and Ogg through libsndfile, any other audio or video
// container through FFmpeg.
class RecordingReader {
public:
    virtual ~RecordingReader() = default;
    virtual int sampleRate() const = 0;
    // The channels the recording holds; read() mixes them.
    virtual int channelCount() const { return 1; }
    // The number of samples the recording holds: exact for MP3 and what libsndfile reads, the length the
    // container states for the others.
    virtual qint64 sampleCount() const = 0;
    // Fills up to `size` samples; answers how many, 0 at the end or on an error.
    virtual qsizetype read(qint16* samples, qsizetype size) = 0;
};

// Nothing, with a reason in error, when the file cannot be read as audio or holds no sound.
std::unique_ptr<RecordingReader> openRecording(const QString& path, QString* error);
