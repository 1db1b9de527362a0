#pragma once

#include "content/lesson_file_writer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class ProgramFolder;

// The recording bytes a fixture stores for a sentence, so that a test can tell which one a player opened.
QByteArray fixtureSound(int lesson, int sentence);

// Writes "myaway.lsn" with one list of sentences per lesson (lesson 1 first) and makes it the active series
// in the settings, as the menu would have: "chooselesson", "lessonnum" and "reccnt".
void writeActiveLessonFile(ProgramFolder& folder, const QList<QStringList>& lessons, bool normalSpeed = true,
                           const QString& seriesCode = QStringLiteral("4001"));
// The same with rows as given, for files whose recordings or size matter.
void writeActiveLessonFile(ProgramFolder& folder, const QList<LessonRow>& rows, int lessonCount,
                           const QString& seriesCode = QStringLiteral("4001"));

// Lessons of the given sizes whose sentences read "Lesson 2 sentence 3." and so on.
QList<QStringList> numberedLessons(const QList<int>& sentencesPerLesson);
