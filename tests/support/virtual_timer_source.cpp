/*
 * Runs ScreenTimer objects on a virtual clock: each timer's start and stop add or remove its entry
 * in the source's schedule list, and advance repeatedly takes the entry due first (ties by start
 * order), moves the clock to it, rearms it one period later and emits timeout, then leaves the
 * clock at the target.
 */
#include "virtual_timer_source.h"

#include <algorithm>

class VirtualScreenTimer : public ScreenTimer {
public:
    VirtualScreenTimer(VirtualTimerSource& source, QObject* parent) : ScreenTimer(parent), source(source) {}
    ~VirtualScreenTimer() override { source.unschedule(this); }
    void fire() { Q_EMIT timeout(); }

protected:
    void startCount(int milliseconds) override { source.schedule(this, milliseconds); }
    void stopCount() override { source.unschedule(this); }

private:
    VirtualTimerSource& source;
};

ScreenTimer* VirtualTimerSource::createTimer(QObject* parent) {
    return new VirtualScreenTimer(*this, parent);
}

void VirtualTimerSource::schedule(ScreenTimer* timer, int period) {
    // Restarting drops the old entry first, so one timer never has two.
    unschedule(timer);
    schedules.append({timer, currentTime + period, period, nextOrder++});
}

void VirtualTimerSource::unschedule(ScreenTimer* timer) {
    schedules.removeIf(
        [timer](const Schedule& entry) { return entry.timer == timer || entry.timer.isNull(); });
}

void VirtualTimerSource::advance(qint64 milliseconds) {
    const qint64 target = currentTime + milliseconds;
    for (;;) {
        const auto next =
            std::min_element(schedules.begin(), schedules.end(), [](const auto& a, const auto& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next == schedules.end() || next->due > target)
            break;
        currentTime = next->due;
        // The entry is rearmed before firing, because the slot may schedule or unschedule timers.
        next->due += next->period;
        auto* timer = static_cast<VirtualScreenTimer*>(next->timer.data());
        if (timer)
            timer->fire();
    }
    currentTime = target;
}
