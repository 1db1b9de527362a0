/*
 * Creates the build folder beside OUT, after clearing those that ended processes left, and on
 * destruction removes it with its contents.
 */
#include "build_folder.h"

#include "platform/build_leftovers.h"

#include <QDir>
#include <QFileInfo>

BuildFolder::BuildFolder(const QString& outPath) {
    const QFileInfo out(outPath);
    removeBuildFoldersOfEndedProcesses(out.absolutePath(), out.fileName());
    path = out.absoluteDir().filePath(buildFolderName(out.fileName()));
    // A failed mkdir leaves created false, so the destructor never removes a folder it did not
    // make.
    created = QDir().mkdir(path);
}

BuildFolder::~BuildFolder() {
    if (created)
        QDir(path).removeRecursively();
}

QString BuildFolder::filePath(const QString& name) const {
    return QDir(path).filePath(name);
}
