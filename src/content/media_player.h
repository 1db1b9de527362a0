#pragma once

#include <QString>
#include <memory>

// A screen's player of one sound file at a time, driven by the commands "open", "play", "stop" and "close".
// Nothing it does ever fails towards the caller: a file that cannot be opened or played stays silent.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    virtual void setFileName(const QString& fileName) = 0;
    virtual QString fileName() const = 0;
    // "play" returns at once while the sound goes on; unknown commands are ignored.
    virtual void command(const QString& command) = 0;
    // Length of the opened recording in milliseconds, known right after "open"; 0 when nothing could be
    // opened.
    virtual qint64 length() const = 0;
};

// Makes the players of a screen; tests hand in one that records commands.
class MediaPlayerFactory {
public:
    virtual ~MediaPlayerFactory() = default;
    virtual std::unique_ptr<MediaPlayer> createPlayer() = 0;
};
