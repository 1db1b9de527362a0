#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class LessonDatabase;

// One run of consecutive records of the same lesson.
struct LessonSummary {
    int lesson = 0;
    int sentences = 0;
    qint64 milliseconds = 0;
};

// What a lesson file holds, and where it breaks the rules the program relies on.
struct LessonFileSummary {
    QList<LessonSummary> lessons; // in stored order; a lesson whose records are split shows more than once
    int lessonCount = 0;          // distinct lesson numbers
    int sentenceCount = 0;
    qint64 milliseconds = 0;
    QStringList orderFaults;      // "record 12: lesson 3 follows lesson 1; lesson 2 is missing"
    QList<int> unreadableRecords; // positions whose recording is not playable MP3
};

// Reads every record of an open lesson file; progress is told the number of records read so far.
LessonFileSummary summarizeLessonFile(LessonDatabase& database, const std::function<void(int)>& progress);
