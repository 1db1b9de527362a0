#include "build_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <signal.h>

namespace {

const QString marker = QStringLiteral(".building-");

bool isRunning(qint64 processId) {
    return processId > 0 && (::kill(pid_t(processId), 0) == 0 || errno != ESRCH);
}

void removeFoldersOfKilledBuilds(const QFileInfo& out) {
    QDir folder = out.absoluteDir();
    const QString prefix = out.fileName() + marker;
    for (const QString& name : folder.entryList({prefix + u'*'}, QDir::Dirs | QDir::Hidden)) {
        bool isNumber = false;
        const qint64 processId = name.mid(prefix.size()).toLongLong(&isNumber);
        if (isNumber && !isRunning(processId))
            QDir(folder.filePath(name)).removeRecursively();
    }
}

} // namespace

BuildFolder::BuildFolder(const QString& outPath) {
    const QFileInfo out(outPath);
    removeFoldersOfKilledBuilds(out);
    path = out.absoluteFilePath() + marker + QString::number(QCoreApplication::applicationPid());
    created = QDir().mkdir(path);
}

BuildFolder::~BuildFolder() {
    if (created)
        QDir(path).removeRecursively();
}

QString BuildFolder::filePath(const QString& name) const {
    return QDir(path).filePath(name);
}
