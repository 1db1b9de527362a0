#pragma once

#include "audio/pulse_connection.h"
#include "content/decoded_audio.h"
#include "content/media_player.h"

#include <atomic>
#include <memory>

// Plays MP3 and WAV files through the sound server's default output. "open" decodes the whole file at once,
// so the length is exact from the start, and "play" hands ready samples to the server from the connection's
// own thread: the sound goes on while the user-interface thread is busy.
class AudioMediaPlayer : public MediaPlayer {
public:
    AudioMediaPlayer();
    ~AudioMediaPlayer() override;

    void setFileName(const QString& fileName) override { file = fileName; }
    QString fileName() const override { return file; }
    void open() override;
    void play() override;
    void stop() override;
    void close() override;
    qint64 length() const override { return audio.lengthMs(); }

    // True from a successful "play" until the last samples are handed to the sound server (which plays what
    // it holds, up to half a second, after that), "stop", "close" or the server going away.
    bool isPlaying() const;

private:
    bool startStream();
    void handOver(size_t bytes);

    QString file;
    DecodedAudio audio;
    std::unique_ptr<PulseConnection> connection;
    pa_stream* stream = nullptr;
    // Written by the connection's thread while the stream plays.
    std::atomic<qsizetype> handedOver = 0;
    std::atomic<bool> streamFailed = false;
};

class AudioMediaPlayerFactory : public MediaPlayerFactory {
public:
    std::unique_ptr<MediaPlayer> createPlayer() override { return std::make_unique<AudioMediaPlayer>(); }
    bool soundOutputAvailable() override;
    std::unique_ptr<Microphone> createMicrophone() override;
    DecodedAudio decodeAudioFile(const QString& path) override { return ::decodeAudioFile(path); }
};
