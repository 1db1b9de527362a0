#pragma once

#include "course_maker.h"

#include <QList>
#include <QString>
#include <QStringList>

// The timing file beside a recording: its base name with .lrc, .srt or .vtt (or in capitals); empty when
// there is none.
QString timingFileBeside(const QString& recordingPath);

// What the import window makes a course of: recordings, each with its timing file, or one text to be
// spoken. Files are taken by their kind, told by the name's suffix.
class ImportMaterial {
public:
    enum class Kind { Recording, Timing, Text, Unknown };
    static Kind kindOf(const QString& path);
    // The suffixes of recordings, lower case: audio files and videos (whose audio track is taken).
    static QStringList recordingSuffixes();
    static QStringList videoSuffixes();
    // A video may time itself with its own subtitle track.
    static bool isVideo(const QString& path);

    // Recordings are added (their timing file found beside them), a timing file joins the recording of its
    // base name, a text replaces everything, and recordings replace a text. Returns the files not taken: a
    // timing file without its recording, files of no known kind, a recording already listed.
    QStringList addFiles(const QStringList& paths);
    void setTiming(qsizetype recording, const QString& timingPath);
    void remove(qsizetype recording);
    void clear();

    const QList<RecordingFiles>& recordings() const { return recordingList; }
    const QString& textPath() const { return text; }
    bool isEmpty() const { return recordingList.isEmpty() && text.isEmpty(); }
    // The first recording without a timing file; -1 when each has one or is a video.
    qsizetype firstWithoutTiming() const;

private:
    QList<RecordingFiles> recordingList;
    QString text;
};
