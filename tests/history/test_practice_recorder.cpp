/*
 * Checks that PracticeRecorder stores a run only once a sentence is done, whether the run ends by
 * abandon, by finish or by the recorder's destruction. It also checks that a store which cannot be
 * written makes finish fail for each run without stopping the next one. Both tests share one Clock
 * member.
 */
#include "history/history_store.h"
#include "history/practice_recorder.h"
#include "platform/clock.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

class TestPracticeRecorder : public QObject {
    Q_OBJECT

    const Clock clock;

private Q_SLOTS:
    // abandon returns false here because no sentence was done, so nothing is stored. The second
    // run is stored as unfinished when the recorder is destroyed at the end of the block, with its
    // follow counts kept.
    void aRunLeftBeforeItsFirstSentenceIsNotStored() {
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        {
            PracticeRecorder recorder(file, clock);
            recorder.begin(PracticeKind::FollowReading, QStringLiteral("1001"), 1);
            recorder.setFollowCounts(2, 3);
            QVERIFY(!recorder.abandon());
            recorder.begin(PracticeKind::FollowReading, QStringLiteral("1001"), 1);
            recorder.setFollowCounts(2, 3);
            recorder.sentenceDone();
        }
        const QList<PracticeRecord> runs = readHistory(file).runs;
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].readCount, 2);
        QCOMPARE(runs[0].followCount, 3);
        QVERIFY(!runs[0].finished);
    }

    // A store that cannot be written says so on stderr once per run; the recorder goes on with the next.
    void anUnwritableStoreDoesNotStopPractice() {
        const QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The path lies under a plain file, so the store's folder can never be made.
        PracticeRecorder recorder(dir.filePath(QStringLiteral("blocker/history.sqlite")), clock);
        for (int lesson = 1; lesson <= 2; ++lesson) {
            recorder.begin(PracticeKind::Typing, QStringLiteral("1001"), lesson);
            recorder.keyTyped(QStringLiteral("a"), u'a', true);
            recorder.sentenceDone();
            // Set inside the loop because each call expects one warning, and each lesson's finish
            // emits one.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be added")));
            QVERIFY(!recorder.finish());
            QVERIFY(!recorder.isRecording());
            // After a failed finish, record still holds the run just ended, with its lesson
            // number.
            QCOMPARE(recorder.record().lesson, lesson);
        }
    }
};

QTEST_GUILESS_MAIN(TestPracticeRecorder)
#include "test_practice_recorder.moc"
