#pragma once

#include "build_folder.h"
#include "content/lesson_file_writer.h"
#include "library/course_maker.h"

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
// For a file in the lesson folder, a file a killed Lexorin left active first gets its own name back, as
// the program's start would give it; nothing, with the reason printed, when it cannot.
std::shared_ptr<SingleInstance> holdProgramLock(const QString& outPath);

// The series' file in the lesson folder, or the request's `outPath` when given. Nothing, with the reason
// printed, for an unknown series, an existing file without `force`, or while Lexorin runs (its active
// series then carries another name, so the file under the series' name could be written twice). A course
// for the lesson folder first gives the file Lexorin left under the active name its own name back, as the
// program's start does, and is refused when that cannot be done. Lexorin itself, which holds the lock and
// has given every file its name, is refused only when a file still carries the active name.
std::optional<CourseTarget> prepareCourseTarget(const CourseRequest& request);

// A new lesson file for `outPath`, written row by row in a build folder beside it, so that a course of any
// length is never held whole; only a finished file ever takes that name, and an existing one is replaced
// only when forced. Dropped unfinished, it leaves nothing behind. Each call prints the reason on failure.
class CourseFile {
public:
    CourseFile(const QString& outPath, bool force);

    bool add(const LessonRow& row);
    // Writes the course, under the learner's own name for it when one is given.
    bool finish(const QString& courseName = {});
    int rowCount() const { return rows; }

private:
    bool fail(const QString& reason);

    QString outPath;
    bool force;
    BuildFolder folder;
    std::unique_ptr<LessonFileWriter> writer;
    bool failed = false;
    int rows = 0;
};

// Writes the rows as a new lesson file at `path`, as CourseFile does.
bool writeCourseFile(const QString& path, const QList<LessonRow>& rows, bool force);
