/*
 * ScreenTimer keeps the interval and enabled state and decides when counting starts or stops;
 * subclasses only start and stop the count itself. PreciseScreenTimer does this with a QTimer
 * whose timeout is passed on as the screen timer's signal.
 */
#include "screen_timer.h"

#include <QTimer>

void ScreenTimer::setInterval(int milliseconds) {
    intervalMs = milliseconds;
    if (enabled)
        restartCount();
}

void ScreenTimer::setEnabled(bool enable) {
    // Enabling a timer already enabled returns here, which keeps its running count.
    if (enable == enabled)
        return;
    enabled = enable;
    if (enabled)
        restartCount();
    else
        stopCount();
}

void ScreenTimer::restartCount() {
    // An interval of 0 or less stops the count instead of starting a QTimer that would fire on
    // every pass of the event loop.
    if (intervalMs > 0)
        startCount(intervalMs);
    else
        stopCount();
}

namespace {

class PreciseScreenTimer : public ScreenTimer {
public:
    explicit PreciseScreenTimer(QObject* parent) : ScreenTimer(parent), timer(this) {
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, this, &ScreenTimer::timeout);
    }

protected:
    void startCount(int milliseconds) override { timer.start(milliseconds); }
    void stopCount() override { timer.stop(); }

private:
    QTimer timer;
};

} // namespace

ScreenTimer* PreciseTimerSource::createTimer(QObject* parent) {
    return new PreciseScreenTimer(parent);
}
