#pragma once

#include <QObject>

// A screen's timer with millisecond interval, ticking on the UI thread. An interval of 0 or less never
// ticks; setting the interval or enabling a stopped timer starts its count anew; enabling a running timer
// keeps its count.
class ScreenTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void setInterval(int milliseconds);
    int interval() const { return intervalMs; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }

Q_SIGNALS:
    void timeout();

protected:
    // Start counting the interval from now, ticking every interval; replaces any earlier count.
    virtual void startCount(int milliseconds) = 0;
    virtual void stopCount() = 0;

private:
    void restartCount();

    int intervalMs = 0;
    bool enabled = false;
};

// Makes screen timers: precise Qt timers in the program, virtual time in tests.
class TimerSource {
public:
    virtual ~TimerSource() = default;
    virtual ScreenTimer* createTimer(QObject* parent) = 0;
};

// Timers on Qt's precise timers: the coarse default misses by up to 5 %.
class PreciseTimerSource : public TimerSource {
public:
    ScreenTimer* createTimer(QObject* parent) override;
};
