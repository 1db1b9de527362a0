#include "single_instance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// The user's runtime folder, which Qt hands out only when it belongs to the user alone; else the user's
// configuration folder, made for the user alone. Never the shared temporary folder: another user could
// plant the lock there first and keep the program from starting.
QString defaultLockFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("Lexorin");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

// A running copy keeps its lock file locked for its whole life; a killed one no longer does.
bool isHeldByARunningCopy(const QString& lockFile) {
    const int descriptor = ::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return errno != ENOENT;
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    ::close(descriptor);
    return held;
}
} // namespace

SingleInstance::SingleInstance(const QString& folder)
    : lockFolder(folder.isEmpty() ? defaultLockFolder() : folder),
      lock(std::make_unique<QLockFile>(QDir(lockFolder).filePath("lexorin.lock"))) {
    // Only a lock whose owner process is gone counts as stale, however old it is.
    lock->setStaleLockTime(0);
}

// QLockFile never takes over a lock that names no owner, as one cut short by a kill does.
bool SingleInstance::acquire() {
    if (lock->tryLock(0))
        return true;
    qint64 owner = 0;
    QString host, program;
    if (lock->error() != QLockFile::LockFailedError || lock->getLockInfo(&owner, &host, &program) ||
        isHeldByARunningCopy(lock->fileName()))
        return false;
    QFile::remove(lock->fileName());
    return lock->tryLock(0);
}
