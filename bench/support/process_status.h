#pragma once

#include <QFile>
#include <QtGlobal>

// A line of /proc/self/status ("VmRSS:", "VmHWM:"), in KiB; -1 when it cannot be read.
inline qint64 statusKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
