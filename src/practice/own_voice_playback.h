#pragma once

#include "content/decoded_audio.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class MediaPlayer;
class MediaPlayerFactory;

// Plays a sentence's model and then the learner's own repetition of it, as one recording written to a
// temporary file beside the sentence's: written only when the learner asks to hear it, removed with the
// screen.
class OwnVoicePlayback {
public:
    OwnVoicePlayback(MediaPlayerFactory& players, QString filePath);
    ~OwnVoicePlayback();
    OwnVoicePlayback(const OwnVoicePlayback&) = delete;
    OwnVoicePlayback& operator=(const OwnVoicePlayback&) = delete;

    // The model as stored in the lesson (MP3 or WAV), the repetition as mono samples at `sampleRate`.
    void play(const QByteArray& model, const std::vector<qint16>& voice, int sampleRate);
    void stop();

private:
    MediaPlayerFactory& players;
    QString path;
    // Made at the first playback.
    std::unique_ptr<MediaPlayer> player;
};

// Where the learner's voice is written: beside the sentence's temporary recording of the lesson folder.
QString ownVoicePath(const QString& lessonFolder);
// Removes a voice a killed copy left behind; only the copy holding the single-copy lock may.
void removeOwnVoiceLeftBehind(const QString& lessonFolder);

// A model as stored in the lesson (MP3 or WAV) as mono samples at `sampleRate`; empty when it cannot be
// decoded.
std::vector<qint16> decodedModel(MediaPlayerFactory& players, const QByteArray& model, int sampleRate);
// The model and the voice one after the other, with a short breath between, as mono samples at `sampleRate`.
std::vector<qint16> modelThenVoice(const DecodedAudio& model, const std::vector<qint16>& voice,
                                   int sampleRate);
