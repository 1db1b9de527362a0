#pragma once

#include "course_maker.h"

#include <QList>
#include <QString>
#include <QStringList>

// The timing file beside a recording: its base name with .lrc, .srt or .vtt (or in capitals); empty when
// there is none.
QString timingFileBeside(const QString& recordingPath);

// What the import window makes a course of: recordings, each with its timing file, in lesson order, or one
// text to be spoken. Files are taken by their kind, told by the name's suffix.
class ImportMaterial {
public:
    enum class Kind { Recording, Timing, Text, Unknown };
    static Kind kindOf(const QString& path);
    // The suffixes of recordings, lower case: audio files and videos (whose audio track is taken).
    static QStringList recordingSuffixes();
    static QStringList videoSuffixes();
    // A video may time itself with its own subtitle track.
    static bool isVideo(const QString& path);

    // A file handed over and left out, with the one reason that applies to it.
    struct NotTaken {
        enum class Reason {
            UnknownKind,          // neither a recording, a timing file nor a text
            AlreadyListed,        // a recording already in the list
            NoRecordingForTiming, // a timing file whose recording of the same base name is not listed
            TextBesideRecordings, // a text while recordings are listed: a course is made of one or the other
            RecordingBesideText,  // a recording while a text is listed
            SecondText,           // a text while another is listed
        };
        QString path;
        Reason reason;
    };

    // Recordings are added (their timing file found beside them), a timing file joins the recording of its
    // base name; nothing listed is replaced. Returns the files not taken.
    QList<NotTaken> addFiles(const QStringList& paths);
    // A recording is timed by a timing file or by a plain text said in it (aligned with it): either
    // replaces the other.
    void setTiming(qsizetype recording, const QString& timingPath);
    void setScript(qsizetype recording, const QString& scriptPath);
    void remove(qsizetype recording);
    void clear();

    // By numbers in the names (digits, or Chinese numerals after 第), recordings take their lesson's place:
    // turning it on sorts the list, and each recording added later goes after those of its number or lower.
    // Recordings without a number go last.
    void setOrderByNumbers(bool on);
    bool ordersByNumbers() const { return byNumbers; }
    // Moves a recording one place up (-1) or down (+1); false when it is at that end already.
    bool move(qsizetype recording, int step);

    const QList<RecordingFiles>& recordings() const { return recordingList; }
    const QString& textPath() const { return text; }
    bool isEmpty() const { return recordingList.isEmpty() && text.isEmpty(); }
    // A name for the course until the learner gives one: the folder of the first recording, or the text's
    // name; empty while nothing is listed.
    QString suggestedName() const;
    // The first recording without a timing file or text; -1 when each has one or is a video.
    qsizetype firstWithoutTiming() const;

private:
    void addRecording(const QString& path);

    QList<RecordingFiles> recordingList;
    QString text;
    bool byNumbers = true;
};
