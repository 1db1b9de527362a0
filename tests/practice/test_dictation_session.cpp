/*
 * Drives DictationSession through DictationFixture and checks what a learner sees and what gets
 * saved after scripted key presses. Each test builds the fixture from a list of lessons, each a
 * list of sentences. It opens the fixture to get the session, then calls start and types. The
 * checks read the fixture's view fields, its settings entries ("listenrecord", "listentimes",
 * "writelesson") and its timers and player log. Entries stored before open set up a returning
 * learner.
 */
#include "support/session_fixture.h"

#include <QTest>

namespace {

// A sentence of n letters "a"; "#" never matches any of them.
QString letters(int n) {
    // With n of zero the sentence is empty.
    return QString(n, u'a');
}

} // namespace

class TestDictationSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected scores fit right / (right + 3 × wrong), truncated: 9 / (9 + 6) = 60 and 12 /
    // (12 + 3) = 80.
    void lessonScoresAndVerdicts_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("verdict");
        // clang-format off
        QTest::newRow("60") << 9 << 2 << "60" << "成绩不佳,应该先练练打字。";
        QTest::newRow("80") << 12 << 1 << "80" << "好成绩,欢迎进入下一课学习!";
        // clang-format on
    }
    void lessonScoresAndVerdicts() {
        QFETCH(int, right);
        QFETCH(int, wrong);
        QFETCH(QString, score);
        QFETCH(QString, verdict);
        // The second lesson is there so that finishing the first moves the box on to lesson 2.
        DictationFixture dictation(QList<QStringList>{{letters(right)}, {"Next."}});
        dictation.open().start();
        // The wrong keys come first, so the sentence is still open when they are counted.
        dictation.type(QString(wrong, u'#') + letters(right));
        QCOMPARE(dictation.view.score, score);
        QCOMPARE(dictation.view.message, verdict);
        // The lesson's best score is saved under "40011", the key for lesson 1, with the same text
        // the view shows.
        QCOMPARE(dictation.setting("listenrecord", "40011"), score);
        QCOMPARE(dictation.view.lessonNumber, QString("2"));
        QVERIFY(!dictation.test.pointer.isHidden());
        // Once the lesson is over, the replay timer is stopped.
        QVERIFY(!dictation.timer("replayTimer")->isEnabled());
    }

    // Scores count every key typed since open, not just those of the current lesson.
    void totalsRunOnOverTheVisit() {
        DictationFixture dictation(QList<QStringList>{{"ab"}, {"cd"}});
        DictationSession& session = dictation.open();
        session.start();
        dictation.type("#ab");
        // Two right keys and one wrong one: 2 / (2 + 3) = 40.
        QCOMPARE(dictation.view.score, QString("40"));
        session.start();
        dictation.type("cd");
        // A perfect second lesson still counts the first one's wrong key.
        QCOMPARE(dictation.view.score, QString("57"));
    }

    // Only a score of 85 moves the stored resume lesson on; 70 and 95 keep it. The box always
    // shows the lesson after the one just finished, wrapping to 1 after the last. A stored value
    // moved past the last lesson reads "1", without the leading space the others carry.
    void resumeLessonFollowsTheScore_data() {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("resumeAt");
        QTest::addColumn<QString>("box");
        // clang-format off
        QTest::newRow("lesson 3 with 85") << "3" << 17 << " 4" << "4";
        QTest::newRow("lesson 3 with 70") << "3" << 7 << " 3" << "4";
        QTest::newRow("lesson 3 with 95") << "3" << 57 << " 3" << "4";
        QTest::newRow("last lesson with 85") << "5" << 17 << "1" << "1";
        QTest::newRow("last lesson with 70") << "5" << 7 << " 5" << "1";
        // clang-format on
    }
    void resumeLessonFollowsTheScore() {
        QFETCH(QString, lesson);
        QFETCH(int, right);
        QFETCH(QString, resumeAt);
        QFETCH(QString, box);
        QList<QStringList> lessons = numberedLessons({1, 1, 1, 1, 1});
        // Only the lesson practised gets a sentence of the needed length. The others keep one
        // sentence from numberedLessons.
        lessons[lesson.toInt() - 1] = QStringList{letters(right)};
        DictationFixture dictation(lessons);
        dictation.store("writelesson", "1", lesson);
        dictation.open().start();
        // One wrong key each time: 17 / (17 + 3) = 85, 7 / (7 + 3) = 70, 57 / (57 + 3) = 95.
        dictation.type("#" + letters(right));
        QCOMPARE(dictation.setting("writelesson", "1"), resumeAt);
        QCOMPARE(dictation.view.lessonNumber, box);
    }

    // The lesson just finished shows its new count and best score at once, not only when it is found again.
    void finishedLessonShowsItsCountAndRecordAtOnce() {
        DictationFixture dictation(QList<QStringList>{{"ab"}, {"cd"}});
        DictationSession& session = dictation.open();
        QCOMPARE(dictation.view.practiceCount, QString());
        QCOMPARE(dictation.view.lessonRecord, QString());
        session.start();
        dictation.type("ab");
        QCOMPARE(dictation.setting("listentimes", "40011"), QString(" 1"));
        QCOMPARE(dictation.view.practiceCount, QString(" 1"));
        QCOMPARE(dictation.view.lessonRecord, QString("100"));
        // The next lesson, never practised, shows nothing of its own.
        session.start();
        QCOMPARE(dictation.view.lessonNumber, QString("2"));
        QCOMPARE(dictation.view.practiceCount, QString());
        QCOMPARE(dictation.view.lessonRecord, QString());
    }

    void replaysAreFreeTwiceThenCostPoints() {
        DictationFixture dictation(QList<QStringList>{{"abc", "de"}, {"fg"}});
        DictationSession& session = dictation.open();
        session.setPauseSeconds(1);
        session.start();
        // With a one-second pause, a replay is due every 3000 ms.
        QCOMPARE(dictation.timer("replayTimer")->interval(), 3000);
        dictation.test.timers.advance(3 * 3000);
        // One play at start plus three replays: the first two are free and the third is paid.
        QCOMPARE(dictation.plays(), 4);
        // Starting again does not give the sentence its free replays back.
        session.start();
        // This replay is the second paid one.
        dictation.test.timers.advance(3000);
        dictation.type("abcde");
        // Lesson 1 had 5 right keys and two paid replays; lesson 2 adds 2 right keys: 7 / (7 + 6).
        session.start();
        dictation.type("fg");
        QCOMPARE(dictation.view.score, QString("53"));
    }

    void pauseStopsAndContinueReplaysAtOnce() {
        DictationFixture dictation(QList<QStringList>{{"abc"}});
        DictationSession& session = dictation.open();
        session.start();
        session.pauseOrContinue();
        QVERIFY(!dictation.timer("replayTimer")->isEnabled());
        // Pausing stops the player and then closes it.
        QCOMPARE(dictation.player().calls.mid(dictation.player().calls.size() - 2),
                 (QStringList{"stop", "close"}));
        dictation.test.timers.advance(60000);
        QCOMPARE(dictation.plays(), 1);
        dictation.type("a");
        // Keys typed while paused still count, and the cursor mark follows them.
        QCOMPARE(dictation.view.typed, QString("a_"));
        session.pauseOrContinue();
        QVERIFY(dictation.timer("replayTimer")->isEnabled());
        // Continuing plays at once rather than waiting a full interval.
        QCOMPARE(dictation.plays(), 2);
    }

    void keysAfterTheLessonAreIgnored() {
        DictationFixture dictation(QList<QStringList>{{"ab"}, {"cd"}});
        dictation.open().start();
        dictation.type("ab");
        // The finished lesson's count, resume lesson and score stay as the first "ab" left them.
        dictation.type("###ab");
        QCOMPARE(dictation.setting("listentimes", "40011"), QString(" 1"));
        QCOMPARE(dictation.setting("writelesson", "1"), QString(" 1"));
        QCOMPARE(dictation.view.score, QString("100"));
        QCOMPARE(dictation.view.lessonNumber, QString("2"));
    }

    // Learners' settings hold the keys an older version formed from the stored " 3".
    void reopeningReadsTheKeysOfTheStoredLesson() {
        DictationFixture dictation(numberedLessons({1, 1, 1, 1}));
        dictation.store("writelesson", "1", " 3");
        dictation.store("listenrecord", "4001 3", "70");
        dictation.store("listentimes", "4001 3", " 2");
        dictation.open();
        // The stored text, leading space included, becomes the lesson box's value.
        QCOMPARE(dictation.view.lessonNumber, QString(" 3"));
        QCOMPARE(dictation.view.lessonRecord, QString("70"));
        QCOMPARE(dictation.view.practiceCount, QString(" 2"));
    }

    // 本课历史记录 belongs to the lesson being practised, however the learner moves to it.
    void recordFollowsTheLesson() {
        DictationFixture dictation(numberedLessons({1, 1, 1}));
        dictation.store("listenrecord", "40011", "90");
        dictation.store("listenrecord", "40012", "70");
        DictationSession& session = dictation.open();
        QCOMPARE(dictation.view.lessonRecord, QString("90"));
        session.nextLesson();
        QCOMPARE(dictation.view.lessonRecord, QString("70"));
        session.nextLesson();
        // Lesson 3 has no stored record, so the field is emptied rather than left at 70.
        QCOMPARE(dictation.view.lessonRecord, QString());
        dictation.enterLesson("1");
        QCOMPARE(dictation.view.lessonRecord, QString("90"));
    }

    void resumeLessonIsOneValueForAllSeries() {
        // Though the fixture is given "1001", the resume lesson is read from the shared
        // "writelesson"/"1" entry.
        DictationFixture dictation(numberedLessons({1, 1, 1}), true, "1001");
        dictation.store("writelesson", "1", "2");
        dictation.open();
        QCOMPARE(dictation.view.lessonNumber, QString("2"));
    }

    // The stored lesson is shared by every series: one this series does not have is no refusal.
    void storedLessonMissingInTheSeriesOpensItsFirstLesson() {
        DictationFixture dictation(numberedLessons({1}), true, "1001");
        dictation.store("writelesson", "1", "3");
        DictationSession& session = dictation.open();
        QCOMPARE(dictation.view.lessonNumber, QString("1"));
        QCOMPARE(dictation.view.message, QString());
        session.start();
        // Start works at once on lesson 1 with no refusal in between.
        QCOMPARE(dictation.plays(), 1);
        QCOMPARE(dictation.view.typed, QString("_"));
    }

    // A refused number is selected, so that the next digits replace it; nothing can be practised until a
    // lesson is found, and then its message goes.
    void refusedLessonNumberStopsUntilALessonIsFound() {
        DictationFixture dictation(numberedLessons({1, 1}));
        DictationSession& session = dictation.open();
        dictation.enterLesson("9");
        QVERIFY(dictation.view.message.contains("本辑课文从第 1 课到第 2 课"));
        QVERIFY(dictation.view.lessonNumberSelected);
        session.start();
        // While a number is refused, start plays nothing and typed keys are dropped.
        QCOMPARE(dictation.plays(), 0);
        dictation.type("a");
        QCOMPARE(dictation.view.typed, QString());
        dictation.enterLesson("2");
        QCOMPARE(dictation.view.message, QString());
        QCOMPARE(dictation.view.typed, QString("_"));
        // Start was pressed before, so finding lesson 2 plays its sentence and opens an empty
        // typing line.
        QCOMPARE(dictation.plays(), 1);
    }
};

// No widget application is needed, since the view is read from the fixture's fields.
QTEST_GUILESS_MAIN(TestDictationSession)
#include "test_dictation_session.moc"
