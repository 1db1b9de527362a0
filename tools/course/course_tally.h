#pragma once

#include "library/course_maker.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Where a sentence or line stands: its file and line.
struct LinePlace {
    QString file;
    int line = 0;

    // "file:line", as compilers point at a line; the file by its name.
    QString text() const;
};

// What a course made from recordings or text came to, for the summary at its end: lessons, sentences,
// recording time, sentences too short or too long to practise, characters no keyboard types, and the lines
// left out with the reason. However many there are, only the first few of each are kept.
class CourseTally {
public:
    void addLesson() { ++lessons; }
    void addSentence(const LinePlace& place, const QString& text, qint64 milliseconds);
    void addDropped(const LinePlace& place, const QString& reason);
    // A line that was used but is worth a look.
    void addWarning(const LinePlace& place, const QString& message);
    // A sentence holding `characters`, which no keyboard types.
    void addUntypeable(const LinePlace& place, const QStringList& characters);

    // What listening to a sentence's clip found.
    void addCheck(const SentenceCheck& check) { checked.append(check); }
    const QList<SentenceCheck>& checks() const { return checked; }
    int countOf(SentenceCheck::Verdict verdict) const;

    // Times that do not fit a recording stopped the course.
    void setTimesDoNotFit() { timesDoNotFit = true; }
    bool timesDidNotFit() const { return timesDoNotFit; }

    int lessonCount() const { return lessons; }
    int sentenceCount() const { return sentences; }
    qint64 recordingMs() const { return milliseconds; }
    // The lines worth a look, then the lines left out, as far as they are kept.
    QList<CourseNote> notes() const;
    int notesNotKept() const;

    // The summary on standard output.
    void print(const QString& outPath) const;

private:
    struct Places {
        int count = 0;
        QList<LinePlace> first; // the first few, shown by place
    };
    void flag(CourseNote note);

    int lessons = 0;
    int sentences = 0;
    bool timesDoNotFit = false;
    qint64 milliseconds = 0;
    QList<CourseNote> flagged; // the first flaggedShown lines worth a look
    int flaggedCount = 0;
    QMap<QString, Places> droppedByReason;
    QList<SentenceCheck> checked;
};
