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
    explicit SingleInstance(const QString& lockFolder = {});

    // True when this is the only running copy; the lock is then held until this object goes.
    bool acquire();

private:
    std::unique_ptr<QLockFile> lock;
};
