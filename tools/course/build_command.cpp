/*
 * Builds a lesson file from a manifest, holding a program lock for the output path the whole time.
 * It refuses to replace an existing file without force, parses the manifest, then reads and checks
 * each recording it names. Problems from parsing and from reading are gathered into one list,
 * sorted by manifest line and printed together, so one run reports them all. The file is written
 * only when that list is empty and at least one sentence is left.
 */
#include "console.h"
#include "course_commands.h"
#include "course_messages.h"
#include "course_output.h"
#include "manifest.h"
#include "mp3_sniff.h"
#include "platform/single_instance.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {

// Reads every recording the manifest names; a row whose audio is missing or not MP3 becomes a problem.
QList<LessonRow> loadRecordings(const QList<ManifestRow>& rows, QList<ManifestProblem>& problems) {
    QList<LessonRow> lessonRows;
    ProgressLine progress(CourseMessages::tr("reading recordings"), int(rows.size()));
    for (const ManifestRow& row : rows) {
        // The progress counts kept rows plus one, not rows visited, so after a skipped row it
        // shows fewer than have been read.
        progress.show(int(lessonRows.size()) + 1);
        QFile audio(row.audioFile);
        // A directory or a missing path fails the isFile check before any open is tried.
        if (!QFileInfo(row.audioFile).isFile() || !audio.open(QIODevice::ReadOnly)) {
            problems.append(
                {row.line,
                 CourseMessages::tr("audio file not found or not readable: %1").arg(row.audioFile)});
            continue;
        }
        const QByteArray sound = audio.readAll();
        if (!looksLikeMp3(sound)) {
            problems.append({row.line, CourseMessages::tr("not an MP3 file: %1").arg(row.audioFile)});
            continue;
        }
        // The recording's whole contents travel in the row, so every sound is held in memory until
        // the course is written.
        lessonRows.append({row.lesson, row.sentence, row.normal, row.male, sound});
    }
    return lessonRows;
}

// Counts distinct lesson numbers: rows of lessons 1, 1 and 3 give 2.
int lessonCount(const QList<LessonRow>& rows) {
    QSet<int> lessons;
    for (const LessonRow& row : rows)
        lessons.insert(row.lesson);
    return int(lessons.size());
}

} // namespace

int buildLessonFile(const QString& manifestPath, const QString& outPath, bool force) {
    // A null lock ends the run at once with Failure, before the output or the manifest is looked
    // at.
    const std::shared_ptr<SingleInstance> programLock = holdProgramLock(outPath);
    if (!programLock)
        return Failure;
    if (!force && QFileInfo(outPath).exists()) {
        printError(CourseMessages::tr("%1: already exists; use --force to replace it").arg(outPath));
        return Failure;
    }
    QFile manifestFile(manifestPath);
    if (!manifestFile.open(QIODevice::ReadOnly)) {
        printError(CourseMessages::tr("%1: cannot read: %2").arg(manifestPath, manifestFile.errorString()));
        return Failure;
    }
    Manifest manifest = parseManifest(manifestFile.readAll(), QFileInfo(manifestPath).absoluteDir());
    for (const ManifestProblem& warning : manifest.warnings)
        printLineProblem(manifestPath, warning.line, warning.message);
    // Recording problems are appended to the manifest's own list, so both kinds are counted,
    // sorted and reported together.
    const QList<LessonRow> rows = loadRecordings(manifest.rows, manifest.problems);
    if (!manifest.problems.isEmpty()) {
        // The stable sort keeps problems on one line in the order found, so a parsing problem
        // stays ahead of a recording problem on the same line.
        std::stable_sort(manifest.problems.begin(), manifest.problems.end(),
                         [](const ManifestProblem& a, const ManifestProblem& b) { return a.line < b.line; });
        for (const ManifestProblem& problem : manifest.problems)
            printLineProblem(manifestPath, problem.line, problem.message);
        printError(CourseMessages::tr("%1 not written: %2 problem(s) in %3")
                       .arg(outPath)
                       .arg(manifest.problems.size())
                       .arg(manifestPath));
        return Failure;
    }
    // Only a manifest with no rows reaches this, since every dropped row has already left a
    // problem.
    if (rows.isEmpty()) {
        printError(CourseMessages::tr("%1: no sentences; %2 not written").arg(manifestPath, outPath));
        return Failure;
    }
    if (!writeCourseFile(outPath, rows, force))
        return Failure;
    printLine(CourseMessages::tr("%1: %2 lessons, %3 sentences")
                  .arg(outPath)
                  .arg(lessonCount(rows))
                  .arg(rows.size()));
    return Success;
}
