/*
 * Builds the recording the learner hears back. The lesson's model is decoded through a temporary
 * file and resampled to mono at the voice's rate. A pause and the learner's samples follow it, and
 * the whole is written as WAV to a fixed path beside the sentence's temporary audio.
 * OwnVoicePlayback makes its player at the first play, clears any old file at its path when built,
 * and removes the file when destroyed only if it ever made a player.
 */
#include "own_voice_playback.h"

#include "content/media_player.h"
#include "content/mono_resampler.h"
#include "content/sentence_audio.h"
#include "content/wav_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// The pause between model and voice: at 16000 samples a second it is 16000 * 400 / 1000 = 6400
// silent samples.
constexpr int breathMs = 400;

// The decoders read files: the model goes through a temporary one. They come with the sound system, which
// the players have loaded by then.
DecodedAudio decodeRecording(MediaPlayerFactory& players, const QByteArray& recording) {
    QTemporaryFile file;
    // A failed open, short write or failed flush gives empty audio instead of decoding a partial
    // file.
    if (!file.open() || file.write(recording) != recording.size() || !file.flush())
        return {};
    return players.decodeAudioFile(file.fileName());
}

std::vector<qint16> monoSamples(const DecodedAudio& decoded, int sampleRate) {
    std::vector<qint16> samples;
    if (!decoded.isEmpty()) {
        MonoResampler resampler(decoded.sampleRate, decoded.channelCount, sampleRate);
        // The PCM bytes are read as 16-bit samples, two bytes each, so an odd trailing byte is
        // dropped.
        resampler.convert(std::span(reinterpret_cast<const qint16*>(decoded.pcm.constData()),
                                    size_t(decoded.pcm.size() / 2)),
                          samples);
    }
    return samples;
}

} // namespace

std::vector<qint16> decodedModel(MediaPlayerFactory& players, const QByteArray& model, int sampleRate) {
    return monoSamples(decodeRecording(players, model), sampleRate);
}

std::vector<qint16> modelThenVoice(const DecodedAudio& decoded, const std::vector<qint16>& voice,
                                   int sampleRate) {
    std::vector<qint16> samples = monoSamples(decoded, sampleRate);
    // The pause follows only a decoded model; when decoding fails the result is the voice alone.
    if (!samples.empty())
        samples.resize(samples.size() + size_t(sampleRate * breathMs / 1000));
    samples.insert(samples.end(), voice.begin(), voice.end());
    return samples;
}

QString ownVoicePath(const QString& lessonFolder) {
    return QFileInfo(SentenceAudio(lessonFolder).tempAudioPath())
        .dir()
        .filePath(QStringLiteral("my_voice.wav"));
}

void removeOwnVoiceLeftBehind(const QString& lessonFolder) {
    QFile::remove(ownVoicePath(lessonFolder));
}

// A file of that name may be left from before: the voice is written afresh.
OwnVoicePlayback::OwnVoicePlayback(MediaPlayerFactory& players, QString filePath)
    : players(players), path(std::move(filePath)) {
    QFile::remove(path);
}

OwnVoicePlayback::~OwnVoicePlayback() {
    if (!player)
        return;
    stop();
    QFile::remove(path);
}

void OwnVoicePlayback::play(const QByteArray& model, const std::vector<qint16>& voice, int sampleRate) {
    if (!player)
        player = players.createPlayer();
    // The old playback is stopped and closed before the file it may be reading is rewritten.
    stopAndClose(*player);
    const QByteArray wav =
        monoWav(modelThenVoice(decodeRecording(players, model), voice, sampleRate), sampleRate);
    // The learner's voice is theirs alone.
    QFile file(path);
    // The file is readable and writable by its owner only; after a failed open or short write
    // nothing plays.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(wav) != wav.size())
        return;
    file.close();
    startSentencePlayback(*player, path);
}

void OwnVoicePlayback::stop() {
    if (player)
        stopAndClose(*player);
}
