/*
 * Decides where lessons are written and where shipped files are read, and seeds a per-user lesson
 * folder once from the shipped .lsn files. Each copy goes to NAME.part and is then renamed without
 * replacing. The marker is written only after every copy succeeded, so a failed start tries again
 * next time.
 */
#include "lesson_folder.h"

#include "file_rename.h"
#include "private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Written once every shipped file is in place: a learner who later deletes a demo file does not get it back.
const QString copiedMarker = QStringLiteral(".shipped-lessons-copied");
const QString partSuffix = QStringLiteral(".part");

bool copyWithoutReplacing(const QString& from, const QString& to) {
    // An existing target, a learner's edit or an earlier copy, is kept and counts as success.
    if (QFile::exists(to))
        return true;
    const QString part = to + partSuffix;
    // A stale part from a killed copy is removed first, because QFile::copy does not overwrite.
    QFile::remove(part);
    if (!QFile::copy(from, part))
        return false;
    // If the target appeared in the meantime, the rename fails and the part is removed.
    if (!renameWithoutReplacing(part, to)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

} // namespace

QString shippedFolder(const QString& programFolder) {
    const QString shipped = QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral("../share/lexorin")));
    return QFileInfo(shipped).isDir() ? shipped : QString();
}

QString perUserLessonFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Lexorin"));
}

ProgramFolders chooseProgramFolders(const QString& programFolder, const QString& perUserFolder) {
    const QString shipped = shippedFolder(programFolder);
    // Both roles then name one folder, which provideShippedLessons takes as the sign to copy
    // nothing.
    if (shipped.isEmpty() && QFileInfo(programFolder).isWritable())
        return {programFolder, programFolder};
    return {perUserFolder, shipped.isEmpty() ? programFolder : shipped};
}

bool provideShippedLessons(const ProgramFolders& folders) {
    if (folders.lessons == folders.resources)
        return true;
    const QDir lessons(folders.lessons);
    if (lessons.exists(copiedMarker))
        return true;
    // The learner's record and voice are kept here too.
    if (!makePrivateFolder(folders.lessons))
        return false;
    const QDir shipped(folders.resources);
    for (const QString& name : shipped.entryList({QStringLiteral("*.lsn")}, QDir::Files, QDir::Name))
        if (!copyWithoutReplacing(shipped.filePath(name), lessons.filePath(name)))
            return false;
    QFile marker(lessons.filePath(copiedMarker));
    return marker.open(QIODevice::WriteOnly);
}
