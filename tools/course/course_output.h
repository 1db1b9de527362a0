#pragma once

#include "content/lesson_file_writer.h"

#include <QString>
#include <memory>

class SingleInstance;
struct SeriesEntry;

// Where a course made from recordings or text goes, and under which guard.
struct CourseTarget {
    const SeriesEntry* series = nullptr;
    QString path;
    // Held until the file is written, so that Lexorin cannot start and rename lesson files meanwhile.
    std::shared_ptr<SingleInstance> programLock;
};

// The folder the program takes its lesson files from: its own, which is the tool's.
QString lessonFolder();

// The series' file in the lesson folder, or `outPath` when given. Nothing, with the reason printed, for an
// unknown series, an existing file without `force`, or while Lexorin runs (its active series then carries
// another name, so the file under the series' name could be written twice). A course for the lesson folder
// first gives the file Lexorin left under the active name its own name back, as the program's start does,
// and is refused when that cannot be done.
std::optional<CourseTarget> prepareCourseTarget(const QString& seriesCode, const QString& outPath,
                                                bool force);

// Writes the rows as a new lesson file at `path`; only a finished file ever takes that name, and an
// existing one is replaced only when forced. Prints the reason on failure.
bool writeCourseFile(const QString& path, const QList<LessonRow>& rows, bool force);
