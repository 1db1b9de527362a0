#include "history/history_store.h"
#include "history/practice_recorder.h"
#include "practice/dictation_rules.h"
#include "practice/typing_rules.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

// A clock that moves a minute at every reading.
PracticeRecorder::Now steppingClock() {
    return [time = QDateTime(QDate(2026, 6, 1), QTime(9, 0), QTimeZone::utc())]() mutable {
        time = time.addSecs(60);
        return time;
    };
}

// Types keys into a run the way the practice screens do, telling the recorder each one.
template <typename Run> void typeInto(Run& run, PracticeRecorder& recorder, const QString& keys) {
    for (QChar key : keys)
        typeRecorded(run, recorder, key);
}

} // namespace

class TestPracticeRecorder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The calls the typing screen makes over a lesson of two sentences.
    void aTypingLesson() {
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        PracticeRecorder recorder(file, steppingClock());
        TypingRun run;
        recorder.begin(PracticeKind::Typing, QStringLiteral("1001"), 2);
        run.startSentence(QStringLiteral("Hi, Tom."));
        typeInto(run, recorder, QStringLiteral("hji, tom."));
        recorder.speedSampled(run.sampleSpeed());
        QVERIFY(run.sentenceComplete());
        recorder.sentenceDone();
        run.startSentence(QStringLiteral("Go!"));
        typeInto(run, recorder, QStringLiteral("go1!"));
        recorder.speedSampled(run.sampleSpeed());
        recorder.sentenceDone();
        QVERIFY(recorder.finish());

        const QList<PracticeRecord> runs = readHistory(file).runs;
        QCOMPARE(runs.size(), 1);
        const PracticeRecord& stored = runs.first();
        QCOMPARE(stored.screen, PracticeKind::Typing);
        QCOMPARE(stored.seriesCode, QStringLiteral("1001"));
        QCOMPARE(stored.lesson, 2);
        QCOMPARE(stored.started.secsTo(stored.ended), 60);
        QVERIFY(stored.finished);
        QCOMPARE(stored.sentencesDone, 2);
        QCOMPARE(stored.correctKeys, 11);
        QCOMPARE(stored.wrongKeys, 2);
        QCOMPARE(stored.speedSamples, (QList<int>{96, 66}));
        QCOMPARE(stored.finalSpeed, 66);
        QCOMPARE(stored.bestSpeed, 96);
        QVERIFY(stored.keyCounts.contains(KeyCount{"i", "j", 1}));
        QVERIFY(stored.keyCounts.contains(KeyCount{"!", "1", 1}));
        QVERIFY(stored.keyCounts.contains(KeyCount{"t", "t", 1}));
        QVERIFY(stored.wordMisses.isEmpty());
    }

    // The calls the dictation screen makes; three wrong keys on one letter show it and count one miss.
    void aDictationLessonLeftHalfway() {
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        PracticeRecorder recorder(file, steppingClock());
        DictationRun run;
        recorder.begin(PracticeKind::Dictation, QStringLiteral("4002"), 5);
        run.nextSentence(QStringLiteral("I can't swim."));
        typeInto(run, recorder, QStringLiteral("i ca"));
        typeInto(run, recorder, QStringLiteral("xyz"));
        typeInto(run, recorder, QStringLiteral("'t swin"));
        typeInto(run, recorder, QStringLiteral("m."));
        run.replayed();
        recorder.replayed();
        QVERIFY(run.sentenceComplete());
        recorder.sentenceDone();
        run.nextSentence(QStringLiteral("Why?"));
        typeInto(run, recorder, QStringLiteral("wy"));
        QVERIFY(recorder.abandon());

        const PracticeRecord stored = readHistory(file).runs.value(0);
        QVERIFY(!stored.finished);
        QCOMPARE(stored.sentencesDone, 1);
        QCOMPARE(stored.replays, 1);
        QCOMPARE(stored.wrongKeys, 5);
        QCOMPARE(stored.wordMisses,
                 (QList<WordMiss>{{"can't", "I can't swim."}, {"swim", "I can't swim."}, {"Why", "Why?"}}));
        QVERIFY(stored.keyCounts.contains(KeyCount{"n", "x", 1}));
        QVERIFY(stored.keyCounts.contains(KeyCount{"m", "n", 1}));
    }

    void aRunLeftBeforeItsFirstSentenceIsNotStored() {
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        {
            PracticeRecorder recorder(file);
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
        PracticeRecorder recorder(dir.filePath(QStringLiteral("blocker/history.sqlite")));
        for (int lesson = 1; lesson <= 2; ++lesson) {
            recorder.begin(PracticeKind::Typing, QStringLiteral("1001"), lesson);
            recorder.keyTyped(QStringLiteral("a"), u'a', true);
            recorder.sentenceDone();
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be added")));
            QVERIFY(!recorder.finish());
            QVERIFY(!recorder.isRecording());
            QCOMPARE(recorder.record().lesson, lesson);
        }
    }
};

QTEST_GUILESS_MAIN(TestPracticeRecorder)
#include "test_practice_recorder.moc"
