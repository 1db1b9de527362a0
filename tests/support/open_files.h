#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Whether this process still has the file open. On Linux a rename succeeds even on an open file, so tests
// ask the process itself whether a screen let go of its lesson file.
inline bool processHoldsOpen(const QString& path) {
    const QString wanted = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    const QStringList numbers = descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& number : numbers)
        if (!wanted.isEmpty() && QFile::symLinkTarget(descriptors.filePath(number)) == wanted)
            return true;
    return false;
}
