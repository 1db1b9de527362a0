#include "course_output.h"

#include "build_folder.h"
#include "console.h"
#include "course_messages.h"
#include "course_password.h"
#include "library/series_catalogue.h"
#include "library/series_swap.h"
#include "platform/file_rename.h"
#include "platform/lesson_folder.h"
#include "platform/single_instance.h"
#include "settings/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// A program killed while a series was active left that series' file under the active name. Its next start
// would give the file its own name back; a course written meanwhile under that name would take it first and
// stay hidden for good. So the file gets its name back now, as the start does, while the lock is held.
bool returnActiveLessonFile() {
    SettingsStore settings;
    SeriesSwap swap(lessonFolder(), settings);
    swap.myawaytolib();
    if (!swap.hasActiveFile())
        return true;
    printError(
        CourseMessages::tr("%1: the lesson file Lexorin used last cannot get its own name back (a file "
                           "already has that name, or the folder cannot be written); move one of them "
                           "out of the folder first")
            .arg(swap.activeFilePath()));
    return false;
}

} // namespace

// The same folder the program uses, found by the same rule: this tool is installed beside it.
QString lessonFolder() {
    return chooseProgramFolders(QCoreApplication::applicationDirPath(), perUserLessonFolder()).lessons;
}

std::shared_ptr<SingleInstance> holdProgramLock(const QString& outPath) {
    auto lock = std::make_shared<SingleInstance>();
    if (!lock->acquire()) {
        printError(CourseMessages::tr("Lexorin is running; close it first, then make the course again"));
        return nullptr;
    }
    const bool intoLessonFolder =
        QFileInfo(outPath).absolutePath() == QFileInfo(lessonFolder()).absoluteFilePath();
    return !intoLessonFolder || returnActiveLessonFile() ? lock : nullptr;
}

namespace {

// The program holds the lock for its whole run; its selection screen gave the active file its name back,
// unless that name was taken, in which case two files would claim one series.
bool activeFileReturned(const QString& outPath) {
    const QString active = QFileInfo(outPath).absoluteDir().filePath(activeLessonFileName);
    if (!QFileInfo::exists(active))
        return true;
    printError(CourseMessages::tr("%1: the lesson file Lexorin used last still carries the active name; "
                                  "nothing written")
                   .arg(shownFile(active)));
    return false;
}

} // namespace

std::optional<CourseTarget> prepareCourseTarget(const CourseRequest& request) {
    CourseTarget target;
    target.series = request.seriesCode.isEmpty() ? nullptr : SeriesCatalogue::findSeries(request.seriesCode);
    if (!target.series) {
        printError(CourseMessages::tr("'%1' is not a series code; 'lexorin-course series' lists them")
                       .arg(request.seriesCode));
        return std::nullopt;
    }
    target.path = request.outPath.isEmpty() ? QDir(lessonFolder()).filePath(target.series->libraryFile)
                                            : request.outPath;
    if (request.fromProgram) {
        if (!activeFileReturned(target.path))
            return std::nullopt;
    } else if (target.programLock = holdProgramLock(target.path); !target.programLock) {
        return std::nullopt;
    }
    if (!request.force && QFileInfo(target.path).exists()) {
        printError(CourseMessages::tr("%1: already exists; use --force to replace it").arg(target.path));
        return std::nullopt;
    }
    return target;
}

CourseFile::CourseFile(const QString& outPath, bool force) : outPath(outPath), force(force), folder(outPath) {
    if (!folder.isValid()) {
        fail(CourseMessages::tr("cannot create a file in %1").arg(QFileInfo(outPath).absolutePath()));
        return;
    }
    writer =
        std::make_unique<LessonFileWriter>(folder.filePath(QFileInfo(outPath).fileName()), coursePassword());
    if (!writer->error().isEmpty())
        fail(CourseMessages::tr("cannot write %1: %2").arg(outPath, writer->error()));
}

bool CourseFile::add(const LessonRow& row) {
    if (failed)
        return false;
    if (!writer->add(row))
        return fail(CourseMessages::tr("cannot write %1: %2").arg(outPath, writer->error()));
    ++rows;
    return true;
}

// The finished file takes OUT's name in one rename, so OUT is never missing nor half-written; without
// force, that rename replaces nothing.
bool CourseFile::finish(const QString& courseName) {
    if (failed)
        return false;
    if (!writer->finish(courseName))
        return fail(CourseMessages::tr("cannot write %1: %2").arg(outPath, writer->error()));
    const QString finished = folder.filePath(QFileInfo(outPath).fileName());
    const bool placed = force ? std::rename(QFile::encodeName(finished).constData(),
                                            QFile::encodeName(outPath).constData()) == 0
                              : renameWithoutReplacing(finished, outPath);
    if (!placed)
        return fail(
            force ? CourseMessages::tr("cannot replace %1").arg(outPath)
                  : CourseMessages::tr("%1: appeared while it was built; nothing replaced").arg(outPath));
    return true;
}

bool CourseFile::fail(const QString& reason) {
    if (!failed)
        printError(reason);
    failed = true;
    return false;
}

bool writeCourseFile(const QString& path, const QList<LessonRow>& rows, bool force) {
    CourseFile file(path, force);
    for (const LessonRow& row : rows) {
        if (!file.add(row))
            return false;
    }
    return file.finish();
}
