/*
 * Prints a report on one lesson file. It opens the file, reads every record while showing a
 * progress line, and checks the counts against the catalogue by file name. It then prints the
 * totals, each run of lessons, any order faults, any records that are not playable MP3, and the
 * catalogue lines. It returns Failure if the file cannot be opened or if it breaks the order or
 * MP3 rules.
 */
#include "catalogue_check.h"
#include "console.h"
#include "course_commands.h"
#include "course_messages.h"
#include "lesson_file_opening.h"
#include "lesson_file_summary.h"

#include <QFileInfo>

namespace {

// Joins positions with commas, so {3, 7} gives "3, 7".
QString positionList(const QList<int>& positions) {
    QStringList texts;
    for (int position : positions)
        texts.append(QString::number(position));
    return texts.join(QStringLiteral(", "));
}

} // namespace

int showLessonFileInfo(const QString& filePath) {
    LessonDatabase database;
    if (!openForTool(database, filePath))
        return Failure;
    // The total is the record count because the callback receives 1-based positions, so it ends at
    // exactly this value.
    ProgressLine progress(CourseMessages::tr("reading recordings"), database.recordCount());
    const LessonFileSummary summary =
        summarizeLessonFile(database, [&progress](int done) { progress.show(done); });
    const CatalogueVerdict catalogue =
        checkAgainstCatalogue(QFileInfo(filePath).fileName(), summary.lessonCount, summary.sentenceCount);

    printLine(CourseMessages::tr("file: %1").arg(filePath));
    printLine(CourseMessages::tr("lessons: %1").arg(summary.lessonCount));
    printLine(CourseMessages::tr("sentences: %1").arg(summary.sentenceCount));
    printLine(CourseMessages::tr("recording time: %1").arg(durationText(summary.milliseconds)));
    for (const LessonSummary& lesson : summary.lessons)
        printLine(CourseMessages::tr("  lesson %1: %2 sentences, %3")
                      .arg(lesson.lesson)
                      .arg(lesson.sentences)
                      .arg(durationText(lesson.milliseconds)));
    // The "ok" line appears only when the list below prints nothing; otherwise each fault gets its
    // own line.
    if (summary.orderFaults.isEmpty())
        printLine(CourseMessages::tr("order: ok (lessons ascending, contiguous, from 1 without gaps)"));
    for (const QString& fault : summary.orderFaults)
        printLine(CourseMessages::tr("order: BROKEN at %1").arg(fault));
    if (!summary.unreadableRecords.isEmpty())
        printLine(CourseMessages::tr("recordings: BROKEN, not playable MP3 at records %1")
                      .arg(positionList(summary.unreadableRecords)));
    for (const QString& line : catalogue.lines)
        printLine(CourseMessages::tr("catalogue: %1").arg(line));

    // Catalogue mismatches are printed above but never change the exit status.
    const bool broken = !summary.orderFaults.isEmpty() || !summary.unreadableRecords.isEmpty();
    if (broken)
        printError(CourseMessages::tr("%1: breaks a rule the program relies on").arg(filePath));
    return broken ? Failure : Success;
}
