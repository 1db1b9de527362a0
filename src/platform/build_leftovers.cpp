/*
 * Names build folders after this process's id. It removes every matching build folder whose id,
 * read after the last marker, belongs to no live process.
 */
#include "build_leftovers.h"

#include <QCoreApplication>
#include <QDir>
#include <cerrno>
#include <signal.h>

namespace {

const QString marker = QStringLiteral(".building-");

bool isRunning(qint64 processId) {
    // Signal 0 only tests whether the process exists. EPERM still means it exists, so only ESRCH
    // counts as ended. Ids of zero or less count as ended, since kill would address a process
    // group.
    return processId > 0 && (::kill(pid_t(processId), 0) == 0 || errno != ESRCH);
}

} // namespace

void removeBuildFoldersOfEndedProcesses(const QString& folderPath, const QString& fileName) {
    const QDir folder(folderPath);
    const QString pattern =
        fileName.isEmpty() ? QStringLiteral("*") + marker + u'*' : fileName + marker + u'*';
    for (const QString& name : folder.entryList({pattern}, QDir::Dirs | QDir::Hidden)) {
        bool isNumber = false;
        // The text after the last marker, so "a.lsn.building-4711" gives 4711. A folder whose tail
        // is not a number is left alone.
        const qint64 processId = name.section(marker, -1).toLongLong(&isNumber);
        if (isNumber && !isRunning(processId))
            QDir(folder.filePath(name)).removeRecursively();
    }
}

QString buildFolderName(const QString& fileName) {
    return fileName + marker + QString::number(QCoreApplication::applicationPid());
}
