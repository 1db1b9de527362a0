#pragma once

#include <QByteArray>
#include <QString>

class MediaPlayer;

// The one temporary audio file that holds the recording of the sentence started last.
class SentenceAudio {
public:
    // "my_temp.mp3" in the lesson folder, or in the user's cache folder when the lesson folder cannot be
    // written.
    explicit SentenceAudio(const QString& lessonFolder);

    QString tempAudioPath() const { return path; }

    // Writes the recording unchanged, creating or overwriting the file; a failure keeps the former file.
    void writeSentenceAudio(const QByteArray& sound);
    // Removes the file, once no player holds it: nothing of a practice is left in the lesson folder.
    void removeFile() const;

private:
    QString path;
};

// The player steps the practice screens share.
void stopAndClose(MediaPlayer& player);
void startSentencePlayback(MediaPlayer& player, const QString& audioPath);
void replaySentence(MediaPlayer& player, const QString& audioPath);
