#pragma once

#include <QString>
#include <QTime>

// The time of day the screens show; tests put in a fixed one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QTime currentTime() const { return QTime::currentTime(); }
    QString timeOfDayText() const { return currentTime().toString(QStringLiteral("HH:mm:ss")); }
};
