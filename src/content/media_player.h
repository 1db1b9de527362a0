#pragma once

#include "content/decoded_audio.h"
#include "content/microphone.h"
#include "content/repetition_scorer.h"

#include <QString>
#include <memory>

// A screen's player of one sound file at a time. Nothing it does ever fails towards the caller: a file that
// cannot be opened or played stays silent, and the calls may come in any order.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    virtual void setFileName(const QString& fileName) = 0;
    virtual QString fileName() const = 0;
    // Reads the named file; the length is known right after.
    virtual void open() = 0;
    // Starts the opened recording from its beginning and returns at once while the sound goes on.
    virtual void play() = 0;
    virtual void stop() = 0;
    // Stops and lets go of the file.
    virtual void close() = 0;
    // Length of the opened recording in milliseconds; 0 when nothing could be opened.
    virtual qint64 length() const = 0;
};

// Makes the players and the microphone of a screen, and lends the recogniser; tests hand in one that records
// commands.
class MediaPlayerFactory {
public:
    virtual ~MediaPlayerFactory() = default;
    virtual std::unique_ptr<MediaPlayer> createPlayer() = 0;
    // Whether sound can be heard at all: without a sound server every player stays silent.
    virtual bool soundOutputAvailable() { return true; }
    // The default microphone, made by the same sound system; one that never records where there is none.
    virtual std::unique_ptr<Microphone> createMicrophone() { return std::make_unique<NoMicrophone>(); }
    // The recogniser, kept for the program run; null where there is none.
    virtual RepetitionScorer* repetitionScorer() { return nullptr; }
    // An MP3 or WAV file decoded by the same sound system (decodeAudioFile); empty where there is none.
    virtual DecodedAudio decodeAudioFile(const QString& path) {
        Q_UNUSED(path);
        return {};
    }
};
