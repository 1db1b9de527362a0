#include "content/sentence_audio.h"

#include "content/media_player.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>

namespace {
const QString tempAudioName = "my_temp.mp3";

QString writableFolderFor(const QString& programFolder) {
    const QFileInfo folder(programFolder);
    if (folder.isDir() && folder.isWritable())
        return programFolder;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // The learner's voice may be kept here too.
    makePrivateFolder(cache);
    return cache;
}
} // namespace

SentenceAudio::SentenceAudio(const QString& programFolder)
    : path(QDir(writableFolderFor(programFolder)).filePath(tempAudioName)) {}

void SentenceAudio::writeSentenceAudio(const QByteArray& sound) {
    // The bytes go to a new file that replaces the old one only once complete, so a failed write leaves the
    // former recording whole; failures are not reported, the former recording then plays. Nothing is synced
    // to disk (QSaveFile would, at several milliseconds a sentence): the file need not survive a power cut.
    QTemporaryFile file(path + ".XXXXXX");
    if (!file.open() || file.write(sound) != sound.size() || !file.flush())
        return;
    // QFile::rename never replaces a file; rename(2) does, in one step.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) == 0)
        file.setAutoRemove(false);
}

void SentenceAudio::removeFile() const {
    QFile::remove(path);
}

void stopAndClose(MediaPlayer& player) {
    player.stop();
    player.close();
}

void startSentencePlayback(MediaPlayer& player, const QString& audioPath) {
    player.setFileName(audioPath);
    player.open();
    player.play();
}

void replaySentence(MediaPlayer& player, const QString& audioPath) {
    stopAndClose(player);
    startSentencePlayback(player, audioPath);
}
