#pragma once

#include "platform/screen_timer.h"

#include <QList>
#include <QPointer>

// Timers on virtual time: nothing ticks until advance() is called, and then exactly the ticks that fall
// due, in time order (timers due at the same moment in the order they were started).
class VirtualTimerSource : public TimerSource {
public:
    ScreenTimer* createTimer(QObject* parent) override;

    void advance(qint64 milliseconds);
    qint64 now() const { return currentTime; }

private:
    friend class VirtualScreenTimer;
    struct Schedule {
        QPointer<ScreenTimer> timer;
        qint64 due = 0;
        qint64 period = 0;
        quint64 order = 0;
    };
    void schedule(ScreenTimer* timer, int period);
    void unschedule(ScreenTimer* timer);

    QList<Schedule> schedules;
    qint64 currentTime = 0;
    quint64 nextOrder = 0;
};
