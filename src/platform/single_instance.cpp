#include "single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString defaultLockFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}
} // namespace

SingleInstance::SingleInstance(const QString& lockFolder)
    : lock(std::make_unique<QLockFile>(
          QDir(lockFolder.isEmpty() ? defaultLockFolder() : lockFolder).filePath("lexorin.lock"))) {
    // Only a lock whose owner process is gone counts as stale, however old it is.
    lock->setStaleLockTime(0);
}

bool SingleInstance::acquire() {
    return lock->tryLock(0);
}
