#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Keeps a second copy of the program from running. A lock left by a killed copy is taken over, even one the
// copy was killed while writing.
class SingleInstance {
public:
    // The lock file lives in a folder of the user alone (see single_instance.cpp) unless one is given
    // (tests).
    explicit SingleInstance(const QString& folder = {});

    // True when this is the only running copy; the lock is then held until this object goes.
    bool acquire();

    // The folder of the lock, where the running copy also listens for files to open.
    QString folder() const { return lockFolder; }

private:
    QString lockFolder;
    std::unique_ptr<QLockFile> lock;
};
