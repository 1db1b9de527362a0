#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The one reading of the time: the time of day the screens show, when a practice run starts and ends, and the
// day the learning record counts as today. Tests put in their own.
class Clock {
public:
    virtual ~Clock() = default;
    // Local time.
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    QString timeOfDayText() const { return now().time().toString(QStringLiteral("HH:mm:ss")); }
    QDate today() const { return now().date(); }
};
