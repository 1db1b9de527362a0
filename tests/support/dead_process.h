#pragma once

#include <QProcess>

// The id of a process that has ended, for locks and folders that name a killed process.
inline qint64 deadProcessId() {
    QProcess process;
    process.start("true");
    process.waitForStarted();
    const qint64 id = process.processId();
    process.waitForFinished();
    return id;
}
