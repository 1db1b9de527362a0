/*
 * Tests ScreenTimer through VirtualTimerSource, where time moves only when advance is called, so
 * every tick is logged at an exact virtual moment. Each test gets a fresh source and owner from
 * init, makes named timers whose ticks are written to the shared log, then advances time and
 * compares the log. The tests pin down when counting restarts: on setInterval and on enabling a
 * stopped timer, but not on enabling a running one. They also fix the order of ticks due at the
 * same moment and show that a zero or negative interval never ticks. The last test runs a
 * PreciseTimerSource timer on the real event loop.
 */
#include "support/virtual_timer_source.h"

#include <QTest>

namespace {
// Records at which virtual moments a timer ticked.
struct TickLog {
    // A temporary whose only work is the connection, which Qt keeps after it is gone; it captures
    // the source and log by reference, so both must outlive the timer.
    TickLog(VirtualTimerSource& source, ScreenTimer* timer, const QString& name, QStringList& log) {
        QObject::connect(timer, &ScreenTimer::timeout,
                         [&source, name, &log] { log << name + '@' + QString::number(source.now()); });
    }
};
} // namespace

class TestScreenTimer : public QObject {
    Q_OBJECT
    std::unique_ptr<QObject> owner;
    std::unique_ptr<VirtualTimerSource> virtualTime;
    QStringList log;

    ScreenTimer* timer(const QString& name) {
        ScreenTimer* made = virtualTime->createTimer(owner.get());
        TickLog(*virtualTime, made, name, log);
        return made;
    }

private Q_SLOTS:
    void init() {
        log.clear();
        // The owner goes first, so the timers it owns are destroyed before the source that made
        // them.
        owner.reset();
        virtualTime = std::make_unique<VirtualTimerSource>();
        owner = std::make_unique<QObject>();
    }

    void ticksEveryIntervalWhileEnabled() {
        ScreenTimer* t = timer("t");
        t->setInterval(180);
        t->setEnabled(true);
        // 540 / 180 gives ticks at 180, 360 and 540; the 1000 after disabling add none.
        virtualTime->advance(540);
        t->setEnabled(false);
        virtualTime->advance(1000);
        QCOMPARE(log, (QStringList{"t@180", "t@360", "t@540"}));
    }

    void zeroOrNegativeIntervalNeverTicks_data() {
        QTest::addColumn<int>("interval");
        // clang-format off
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -5000;
        // clang-format on
    }
    void zeroOrNegativeIntervalNeverTicks() {
        QFETCH(int, interval);
        ScreenTimer* t = timer("t");
        t->setInterval(interval);
        t->setEnabled(true);
        virtualTime->advance(100000);
        QVERIFY(log.isEmpty());
        // A timer that cannot tick still reports itself enabled.
        QVERIFY(t->isEnabled());
    }

    void settingTheIntervalRestartsTheCount() {
        ScreenTimer* t = timer("t");
        t->setInterval(1000);
        t->setEnabled(true);
        virtualTime->advance(700);
        // Setting the same interval at 700 restarts the count, so the tick comes at 1700, not
        // 1000.
        t->setInterval(1000);
        virtualTime->advance(1000);
        QCOMPARE(log, QStringList{"t@1700"});
    }

    void enablingAStoppedTimerStartsAnew() {
        ScreenTimer* t = timer("t");
        t->setInterval(1000);
        t->setEnabled(true);
        virtualTime->advance(700);
        t->setEnabled(false);
        virtualTime->advance(100);
        // Stopped at 700 and started again at 800, the timer next ticks a full interval later, at
        // 1800.
        t->setEnabled(true);
        virtualTime->advance(1000);
        QCOMPARE(log, QStringList{"t@1800"});
    }

    void enablingARunningTimerKeepsItsCount() {
        ScreenTimer* t = timer("t");
        t->setInterval(1000);
        t->setEnabled(true);
        virtualTime->advance(700);
        // Enabling a timer that is already running is ignored, so it still ticks at 1000.
        t->setEnabled(true);
        virtualTime->advance(300);
        QCOMPARE(log, QStringList{"t@1000"});
    }

    void timersDueTogetherTickInTheOrderTheyStarted() {
        ScreenTimer* repeat = timer("repeat");
        ScreenTimer* advance = timer("advance");
        repeat->setInterval(500);
        advance->setInterval(1000);
        repeat->setEnabled(true);
        advance->setEnabled(true);
        // At 1000 both timers are due; repeat ticks first because it was enabled first.
        virtualTime->advance(1000);
        QCOMPARE(log, (QStringList{"repeat@500", "repeat@1000", "advance@1000"}));
    }

    void aTickMayStopAnotherTimerDueAtTheSameMoment() {
        ScreenTimer* first = timer("first");
        ScreenTimer* second = timer("second");
        first->setInterval(100);
        second->setInterval(100);
        first->setEnabled(true);
        second->setEnabled(true);
        // Made after TickLog's connection, so first's tick is logged before second is disabled;
        // second, due at the same 100, is then skipped every time.
        connect(first, &ScreenTimer::timeout, second, [second] { second->setEnabled(false); });
        virtualTime->advance(300);
        QCOMPARE(log, (QStringList{"first@100", "first@200", "first@300"}));
    }

    void preciseTimersTickOnTheEventLoop() {
        PreciseTimerSource precise;
        ScreenTimer* t = precise.createTimer(owner.get());
        int ticks = 0;
        connect(t, &ScreenTimer::timeout, [&ticks] { ++ticks; });
        t->setInterval(20);
        t->setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 2000);
        // Interval 0 on a running timer stops it from ticking.
        t->setInterval(0);
        const int stoppedAt = ticks;
        QTest::qWait(100);
        QCOMPARE(ticks, stoppedAt);
    }
};

QTEST_GUILESS_MAIN(TestScreenTimer)
#include "test_screen_timer.moc"
