/*
 * Prints a table of the catalogued series for a lesson folder. Each entry with a code gets one
 * row: its code, library file, expected lessons and sentences, what the folder holds under that
 * file name, and the name the selection screen gives it. presence reads the lesson file's counts
 * with the course password and compares them with the catalogue. A closing note is printed when
 * the active lesson file exists in the folder.
 */
#include "console.h"
#include "content/lesson_file_counts.h"
#include "course_commands.h"
#include "course_messages.h"
#include "course_password.h"
#include "library/selection_options.h"
#include "library/series_catalogue.h"
#include "library/series_swap.h"

#include <QDir>
#include <QFileInfo>

namespace {

// What the lesson folder holds under the series' name.
QString presence(const QString& filePath, const SeriesEntry& entry) {
    if (!QFileInfo(filePath).isFile())
        return QStringLiteral("-");
    const std::optional<LessonFileCounts> counts = readLessonFileCounts(filePath, coursePassword());
    if (!counts)
        return CourseMessages::tr("present, not readable as a lesson file");
    // A course name stored in the file is always shown. Otherwise, counts that differ from the
    // catalogue mark the file as an own course, and matching counts add nothing.
    const bool asCatalogued =
        counts->lessonCount == entry.lessonCount && counts->sentenceCount == entry.sentenceCount;
    const QString ownCourse = !counts->courseName.isEmpty()
                                  ? CourseMessages::tr(" (own course \"%1\")").arg(counts->courseName)
                              : asCatalogued ? QString()
                                             : CourseMessages::tr(" (own course)");
    return CourseMessages::tr("present: %1 lessons, %2 sentences%3")
        .arg(counts->lessonCount)
        .arg(counts->sentenceCount)
        .arg(ownCourse);
}

// The series' whole name, as the selection screen names it.
QString nameOf(const SeriesEntry& entry) {
    const SelectionOption* option = SelectionOptions::forSeries(entry.seriesCode);
    return option ? option->nameText() : QString();
}

QString row(const QString& code, const QString& file, const QString& expects, const QString& present,
            const QString& name) {
    // A negative field width left-aligns and pads to at least that many characters, so the code
    // takes 5 and the presence 48; longer texts push the later columns right.
    return QStringLiteral("%1  %2  %3  %4  %5")
        .arg(code, -5)
        .arg(file, -12)
        .arg(expects, -10)
        .arg(present, -48)
        .arg(name);
}

} // namespace

int listSeries(const QString& folderPath) {
    const QDir folder(folderPath);
    printLine(CourseMessages::tr("lesson folder: %1").arg(folder.absolutePath()));
    printLine(row(CourseMessages::tr("code"), CourseMessages::tr("file"), CourseMessages::tr("expects"),
                  CourseMessages::tr("in the folder"), CourseMessages::tr("name")));
    for (const SeriesEntry& entry : SeriesCatalogue::entries()) {
        // The entry without a code only stands in for "4001" before a series is chosen.
        if (entry.seriesCode.isEmpty())
            continue;
        printLine(row(entry.seriesCode, entry.libraryFile,
                      QStringLiteral("%1 / %2").arg(entry.lessonCount).arg(entry.sentenceCount),
                      presence(folder.filePath(entry.libraryFile), entry), nameOf(entry)));
    }
    if (QFileInfo(folder.filePath(activeLessonFileName)).exists())
        printLine(CourseMessages::tr(
            "myaway.lsn is present: the series in use while Lexorin runs, or left by a "
            "program that was stopped; it gets its own name back at the next start or exit"));
    // Returns Success whatever the folder holds, even when files are missing or unreadable.
    return Success;
}
