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

// The single-copy lock of Lexorin, held until released; nothing, with the reason printed, while Lexorin
// runs. Every command that writes a lesson file holds it: the series in use then carries another name, so
// a file written under a series' name could stand twice, and the program could not give its file back.
std::shared_ptr<SingleInstance> holdProgramLock();

// The series' file in the lesson folder, or `outPath` when given. Nothing, with the reason printed, for an
// unknown series, an existing file without `force`, or while Lexorin runs (its active series then carries
// another name, so the file under the series' name could be written twice).
std::optional<CourseTarget> prepareCourseTarget(const QString& seriesCode, const QString& outPath,
                                                bool force);

// Writes the rows as a new lesson file at `path`; only a finished file ever takes that name, and an
// existing one is replaced only when forced. Prints the reason on failure.
bool writeCourseFile(const QString& path, const QList<LessonRow>& rows, bool force);
