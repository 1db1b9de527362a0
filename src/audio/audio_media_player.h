#pragma once

#include "content/decoded_audio.h"
#include "content/media_player.h"

#include <QBuffer>
#include <memory>

class QAudioSink;

// Plays MP3 and WAV files through the default audio output. "open" decodes the whole file at once, so the
// length is exact from the start and "play" only hands ready samples to the sound system.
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

    // True from a successful "play" until the last samples are handed to the sound system (which plays what
    // it holds, up to half a second, after that), "stop" or "close".
    bool isPlaying() const;

private:
    // Stops a sink at once but deletes it from the event loop: deleting a QAudioSink runs pending events
    // (Qt 6.4), which could command this player, or close its screen, in the middle of a command.
    struct SinkRetirer {
        void operator()(QAudioSink* sink) const;
    };

    QString file;
    DecodedAudio audio;
    QBuffer samples;
    // Declared after the samples it reads, so it stops first.
    std::unique_ptr<QAudioSink, SinkRetirer> sink;
};

class AudioMediaPlayerFactory : public MediaPlayerFactory {
public:
    std::unique_ptr<MediaPlayer> createPlayer() override { return std::make_unique<AudioMediaPlayer>(); }
    bool soundOutputAvailable() override;
    std::unique_ptr<Microphone> createMicrophone() override;
    DecodedAudio decodeAudioFile(const QString& path) override { return ::decodeAudioFile(path); }
};
