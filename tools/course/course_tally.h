#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// What a course made from recordings or text came to, for the summary at its end: lessons, sentences,
// recording time, sentences too short or too long to practise, and the lines left out with the reason.
// However many there are, only the first few of each are kept.
class CourseTally {
public:
    void addLesson() { ++lessons; }
    // `where` is "file:line" of the sentence's text.
    void addSentence(const QString& where, const QString& text, qint64 milliseconds);
    void addDropped(const QString& where, const QString& reason);
    // A line that was used but is worth a look.
    void addWarning(const QString& where, const QString& message);

    int sentenceCount() const { return sentences; }
    qint64 recordingMs() const { return milliseconds; }

    // The summary on standard output.
    void print(const QString& outPath) const;

private:
    struct Places {
        int count = 0;
        QStringList first; // the first few, shown by place
    };
    void flag(const QString& line);

    int lessons = 0;
    int sentences = 0;
    qint64 milliseconds = 0;
    QStringList flagged; // the first flaggedShown lines worth a look
    int flaggedCount = 0;
    QMap<QString, Places> droppedByReason;
};
