#include "history/history_store.h"
#include "history/history_upgrade.h"
#include "history_fixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A history of 300 runs of every kind as a program of schema version 2 left it: bringing it up to date reads
// thousands of rows, so that a stop lands inside the upgrade.
struct OlderHistory {
    OlderHistory() {
        for (int number = 1; number <= 300; ++number)
            runs << sampleRun(
                number,
                std::array{PracticeKind::Typing, PracticeKind::Dictation, PracticeKind::FollowReading}.at(
                    std::size_t(number % 3)));
        runs = withoutSpoken(runs);
        {
            HistoryStore store(file);
            for (const PracticeRecord& run : runs)
                if (!store.append(run))
                    return;
        }
        ready = makeVersionTwo(file);
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    QList<PracticeRecord> runs;
    bool ready = false;
};

// An upgrade held before it opens the file until released.
struct HeldUpgrade {
    QSemaphore entered;
    QSemaphore released;
    StoreStepHook step = [this](const char* name) {
        if (QByteArray(name) != "upgrading")
            return;
        entered.release();
        released.acquire();
    };
};

// Runs that end while the upgrade works, the last scored by the recogniser.
QList<PracticeRecord> runsEndingMeanwhile() {
    return {sampleRun(301, PracticeKind::Dictation), sampleRun(302, PracticeKind::FollowReading)};
}

} // namespace

class TestHistoryUpgrade : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A run that ends while an older history is brought up to date is handed over at once and written after
    // the upgrade, in order; once the upgrade is done, runs are written at once again.
    void runsEndingDuringTheUpgradeAreWrittenAfterIt() {
        const OlderHistory history;
        QVERIFY(history.ready);
        HeldUpgrade held;
        HistoryUpgrade upgrade(history.file, held.step);
        held.entered.acquire();
        QVERIFY(upgrade.isRunning());
        for (const PracticeRecord& run : runsEndingMeanwhile())
            QVERIFY(addRunToHistory(history.file, run));
        QCOMPARE(readHistory(history.file).runs, history.runs);
        QCOMPARE(storedVersion(history.file), 2);

        held.released.release();
        upgrade.wait();
        QVERIFY(!upgrade.isRunning());
        QCOMPARE(storedVersion(history.file), HistoryStore::schemaVersion);
        QCOMPARE(readHistory(history.file).runs, withOlderOutcomes(history.runs) + runsEndingMeanwhile());
        const PracticeRecord after = sampleRun(303, PracticeKind::FollowReading);
        QVERIFY(addRunToHistory(history.file, after));
        QCOMPARE(readHistory(history.file).runs.last(), after);
        QVERIFY(!QFile::exists(pendingRunsPath(history.file)));
    }

    // A run that ends just as the upgrade has found none waiting and is about to end is either taken by it or
    // left to its caller to write at once: never lost.
    void aRunEndingAtTheLastLookIsNotLost() {
        const OlderHistory history;
        QVERIFY(history.ready);
        const PracticeRecord late = runsEndingMeanwhile().first();
        std::atomic_bool added = false;
        std::thread ending;
        const StoreStepHook step = [&](const char* name) {
            if (QByteArray(name) != "last look" || ending.joinable())
                return;
            ending = std::thread([&] { added = addRunToHistory(history.file, late); });
            // Where the last look holds the lock, the run waits for it; elsewhere it is handed over
            // meanwhile.
            for (QDeadlineTimer deadline(500); !added && !deadline.hasExpired();)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        HistoryUpgrade upgrade(history.file, step);
        upgrade.wait();
        QVERIFY(ending.joinable());
        ending.join();
        QVERIFY(added);
        QCOMPARE(readHistory(history.file).runs,
                 withOlderOutcomes(history.runs) + QList<PracticeRecord>{late});
    }

    // Quitting stops the upgrade, which leaves the file as it was, and keeps the runs that waited for it
    // beside the history (none: no file); the next start brings the file up to date with them.
    void quittingStopsTheUpgradeAndKeepsTheRunsWaiting_data() {
        QTest::addColumn<QList<PracticeRecord>>("waiting");
        QTest::newRow("two runs waiting") << runsEndingMeanwhile();
        QTest::newRow("none waiting") << QList<PracticeRecord>();
    }
    void quittingStopsTheUpgradeAndKeepsTheRunsWaiting() {
        QFETCH(QList<PracticeRecord>, waiting);
        const OlderHistory history;
        QVERIFY(history.ready);
        {
            HeldUpgrade held;
            HistoryUpgrade upgrade(history.file, held.step);
            held.entered.acquire();
            for (const PracticeRecord& run : waiting)
                QVERIFY(addRunToHistory(history.file, run));
            upgrade.stop();
            held.released.release();
        }
        QCOMPARE(storedVersion(history.file), 2);
        QCOMPARE(readHistory(history.file).runs, history.runs);
        const QString pending = pendingRunsPath(history.file);
        QCOMPARE(QFile::exists(pending), !waiting.isEmpty());
        QCOMPARE(readHistory(pending).runs, waiting);

        HistoryUpgrade nextStart(history.file);
        QVERIFY(nextStart.isRunning());
        nextStart.wait();
        QCOMPARE(storedVersion(history.file), HistoryStore::schemaVersion);
        QCOMPARE(readHistory(history.file).runs, withOlderOutcomes(history.runs) + waiting);
        QVERIFY(!QFile::exists(pending));
    }

    // Kept runs that reached the history before a kill took the file they were kept in are added once.
    void keptRunsAreAddedOnce() {
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        const QList<PracticeRecord> kept = runsEndingMeanwhile();
        QVERIFY(appendToHistory(file, sampleRun(1)));
        QVERIFY(appendToHistory(file, kept[0]));
        for (const PracticeRecord& run : kept)
            QVERIFY(appendToHistory(pendingRunsPath(file), run));
        HistoryUpgrade upgrade(file);
        QVERIFY(upgrade.isRunning());
        upgrade.wait();
        QCOMPARE(readHistory(file).runs, (QList<PracticeRecord>{sampleRun(1)} + kept));
        QVERIFY(!QFile::exists(pendingRunsPath(file)));
    }

    // A run handed to an upgrade that fails is not written into the file it could not understand, and the
    // upgrade says why, as an append would have.
    void aRunHandedToAFailedUpgradeIsToldAsNotWritten() {
        const OlderHistory history;
        QVERIFY(history.ready);
        QFile store(history.file);
        QVERIFY(store.resize(store.size() * 6 / 10));
        QVERIFY(store.open(QIODevice::ReadOnly));
        const QByteArray damaged = store.readAll();
        store.close();
        HeldUpgrade held;
        HistoryUpgrade upgrade(history.file, held.step);
        QSignalSpy troubled(&upgrade, &HistoryUpgrade::troubled);
        held.entered.acquire();
        QVERIFY(addRunToHistory(history.file, runsEndingMeanwhile().first()));
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^Lexorin: a practice run could not be added")));
        held.released.release();
        upgrade.wait();
        QCOMPARE(troubled.size(), 1);
        QCOMPARE(troubled.first().first().value<HistoryTrouble>(), HistoryTrouble::Damaged);
        QVERIFY(!QFile::exists(pendingRunsPath(history.file)));
        QVERIFY(store.open(QIODevice::ReadOnly));
        QCOMPARE(store.readAll(), damaged);
    }

    // A history that is missing, up to date or from a newer program needs no upgrade: runs are written at
    // once.
    void noUpgradeWhenNoneIsNeeded_data() {
        QTest::addColumn<int>("version");
        QTest::newRow("missing") << 0;
        QTest::newRow("up to date") << HistoryStore::schemaVersion;
        QTest::newRow("newer") << HistoryStore::schemaVersion + 1;
    }
    void noUpgradeWhenNoneIsNeeded() {
        QFETCH(int, version);
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        if (version > 0) {
            QVERIFY(appendToHistory(file, sampleRun(1)));
            const QByteArray setVersion = "PRAGMA user_version = " + QByteArray::number(version);
            QVERIFY(executeSql(file, setVersion.constData()));
        }
        bool told = false;
        HistoryUpgrade upgrade(file, [&](const char*) { told = true; });
        QVERIFY(!upgrade.isRunning());
        QCOMPARE(HistoryUpgrade::takeRun(file, sampleRun(2)), false);
        upgrade.wait();
        QVERIFY(!told);
        QCOMPARE(QFile::exists(file), version > 0);
    }
};

QTEST_GUILESS_MAIN(TestHistoryUpgrade)
#include "test_history_upgrade.moc"
