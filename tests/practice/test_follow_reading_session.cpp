/*
 * Drives a follow-reading session through a fixture that supplies numbered lessons, stored
 * settings, fake sound players and timers that move only when advanced by hand, then checks what
 * the view shows, what is played and what is written back. Each test opens the session first, may
 * edit the read and follow counts, then calls start, nextLesson or enters a lesson, and every
 * repeat and move-on is stepped with test.timers.advance. Settings are keyed by a section and the
 * series code 4001, with the lesson number appended for each lesson's practice count, as in 40012.
 */
#include "support/session_fixture.h"

#include <QTest>

class TestFollowReadingSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void setUpRestoresTheStoredChoices() {
        FollowReadingFixture following(numberedLessons({2, 3, 2}));
        // The lesson to open, the read and follow counts and lesson 2's practice count are stored
        // before opening, so the view fields below come from these values; the count keeps the
        // leading blank it was stored with.
        following.store("listenlesson", "4001", "2");
        following.store("readlesson", "4001", "3");
        following.store("followlesson", "4001", "2");
        following.store("readtimes", "40012", " 6");
        following.open();
        QCOMPARE(following.view.lessonNumber, QString("2"));
        QCOMPARE(following.view.readTimes, QString("3"));
        QCOMPARE(following.view.followTimes, QString("2"));
        // Three lessons give the range (1-3).
        QCOMPARE(following.view.lessonRange, QString("(1-3)"));
        QCOMPARE(following.view.practiceCount, QString(" 6"));
        QCOMPARE(following.view.startTime, QString("09:30:15"));
        // Opening only restores choices: no sentence is shown or played until start.
        QCOMPARE(following.view.sentence, QString());
        QCOMPARE(following.plays(), 0);
    }

    // Rows give the repeat and advance intervals in ms for a 2000 ms recording: at read 3 and
    // follow 2 the sentence is replayed every 7800 ms and the move on falls at 3 × 7800 = 23400,
    // while in the last three rows the move on falls after a single repeat interval.
    void timingDecidesWhenTheSentenceIsHeard_data() {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("follow");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("advance");
        // clang-format off
        QTest::newRow("3/2/2000") << "3" << "2" << qint64(2000) << 7800 << 23400;
        // Fewer plays than one would never move on: the sentence is heard once.
        QTest::newRow("read abc") << "abc" << "1" << qint64(2000) << 5200 << 5200;
        QTest::newRow("read 0, follow 9") << "0" << "9" << qint64(2000) << 26000 << 26000;
        QTest::newRow("read empty") << "" << "1" << qint64(2000) << 5200 << 5200;
        // clang-format on
    }
    void timingDecidesWhenTheSentenceIsHeard() {
        QFETCH(QString, read);
        QFETCH(QString, follow);
        QFETCH(qint64, length);
        QFETCH(int, repeat);
        QFETCH(int, advance);
        FollowReadingFixture following(numberedLessons({2, 2}));
        // The fake players report this length for every recording, the base from which both
        // intervals are scaled.
        following.test.players.lengths().defaultLength = length;
        FollowReadingSession& session = following.open();
        session.readTimesEdited(read);
        session.followTimesEdited(follow);
        session.start();
        QCOMPARE(following.plays(), 1);
        // Start plays lesson 1's first sentence at once and hides the fixture's pointer.
        QCOMPARE(following.playing(), fixtureSound(1, 1));
        QVERIFY(following.test.pointer.isHidden());
        // Heard again at every repeat interval until the advance interval moves on.
        const int heardBeforeAdvance = advance / repeat;
        // For 23400 over 7800 the sentence is heard at 0, 7800 and 15600 ms; where the advance
        // equals the repeat, the loop is skipped.
        for (int playing = 2; playing <= heardBeforeAdvance; ++playing) {
            following.test.timers.advance(repeat);
            QCOMPARE(following.plays(), playing);
            QCOMPARE(following.playing(), fixtureSound(1, 1));
        }
        // Steps the rest of the interval, here 23400 − 2 × 7800 = 7800, so the total time passed
        // equals the advance interval.
        following.test.timers.advance(advance - (heardBeforeAdvance - 1) * repeat);
        QCOMPARE(following.playing(), fixtureSound(1, 2));
        QCOMPARE(following.view.sentence, QString("Lesson 1 sentence 2."));
        // Lessons of 2 and 2 sentences make the series total 4, and lesson 1's second sentence is
        // the series' second.
        QCOMPARE(following.view.progress, QString("共练习第 2 句/本课共 2 句/练至本辑第 2 句/本辑共 4 句"));
    }

    // The repeat timer is started before the advance timer, so when both fall due at once (the advance
    // interval is a whole number of repeats) the sentence is replayed first and the move on stops that replay
    // within the same event: nothing of it is heard, and the next sentence starts at its time.
    void repeatComesBeforeTheAdvanceAtTheSameInstant() {
        FollowReadingFixture following(numberedLessons({2}));
        FollowReadingSession& session = following.open();
        // Read 2 with follow 0 on a 2000 ms recording gives repeat 2000 and advance 4000, so both
        // timers fall due together at 4000 ms.
        session.readTimesEdited("2");
        session.followTimesEdited("0");
        session.start();
        following.test.timers.advance(2000);
        QCOMPARE(following.plays(), 2);
        following.test.timers.advance(2000);
        QCOMPARE(following.plays(), 4);
        const QStringList calls = following.player().calls;
        // Finds the next-to-last play, the replay at 4000 ms; the call right after it must be the
        // stop made by the move on.
        const qsizetype replay = calls.lastIndexOf("play", calls.lastIndexOf("play") - 1);
        QCOMPARE(calls.at(replay + 1), QString("stop"));
        // The first two recordings opened belong to the plays at 0 and 2000 ms; the last two are
        // the stopped replay and the next sentence.
        QCOMPARE(following.player().openedContents.mid(2),
                 (QList<QByteArray>{fixtureSound(1, 1), fixtureSound(1, 2)}));
        QCOMPARE(following.playing(), fixtureSound(1, 2));
    }

    void normalSpeedRecordingsGetMoreRoom_data() {
        QTest::addColumn<bool>("normal");
        QTest::addColumn<int>("repeat");
        // clang-format off
        QTest::newRow("normal speed") << true << 7800;
        QTest::newRow("slow speed") << false << 6000;
        // clang-format on
    }
    void normalSpeedRecordingsGetMoreRoom() {
        QFETCH(bool, normal);
        QFETCH(int, repeat);
        FollowReadingFixture following(numberedLessons({2}), normal);
        FollowReadingSession& session = following.open();
        session.followTimesEdited("2");
        session.start();
        QCOMPARE(following.timer("repeatTimer")->interval(), repeat);
        QCOMPARE(following.timer("advanceTimer")->interval(), repeat);
    }

    void oneSentenceLessonFinishesAtTheFirstAdvance() {
        FollowReadingFixture following(numberedLessons({1, 2}));
        FollowReadingSession& session = following.open();
        session.readTimesEdited("3");
        session.start();
        // At read 3 and 5200 ms a play, the first advance falls at 15600 ms and ends the
        // one-sentence lesson.
        following.test.timers.advance(3 * 5200);
        // The next lesson is stored to open with, and the lesson's practice count grows by the
        // read count, written with a leading blank.
        QCOMPARE(following.setting("listenlesson", "4001"), QString("2"));
        QCOMPARE(following.setting("readtimes", "40011"), QString(" 3"));
        QCOMPARE(following.view.practiceCount, QString(" 3"));
        QVERIFY(!following.timer("advanceTimer")->isEnabled());
        QVERIFY(!following.timer("repeatTimer")->isEnabled());
        const int playsAtEnd = following.plays();
        // A further minute plays nothing, and the lesson box still shows the finished lesson.
        following.test.timers.advance(60000);
        QCOMPARE(following.plays(), playsAtEnd);
        QCOMPARE(following.view.lessonNumber, QString("1"));
    }

    // After the last lesson the stored lesson wraps to 1; every other row stores its successor.
    void finishingStoresTheLessonToOpenWith_data() {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("stored");
        // clang-format off
        QTest::newRow("lesson 5 of 6") << "5" << "6";
        QTest::newRow("last lesson") << "6" << "1";
        QTest::newRow("first lesson") << "1" << "2";
        // clang-format on
    }
    void finishingStoresTheLessonToOpenWith() {
        QFETCH(QString, lesson);
        QFETCH(QString, stored);
        FollowReadingFixture following(numberedLessons({2, 2, 2, 2, 2, 2}));
        following.store("listenlesson", "4001", lesson);
        following.open().start();
        // Two sentences heard once each take 2 × 5200 ms to finish the lesson.
        following.test.timers.advance(2 * 5200);
        QCOMPARE(following.setting("listenlesson", "4001"), stored);
        QCOMPARE(following.setting("readtimes", "4001" + lesson), QString(" 1"));
    }

    void practiceCountGrowsByTheReadCount() {
        FollowReadingFixture following(numberedLessons({2}));
        FollowReadingSession& session = following.open();
        // With no count stored, the view shows 0.
        QCOMPARE(following.view.practiceCount, QString("0"));
        session.readTimesEdited("3");
        session.start();
        following.test.timers.advance(2 * 3 * 5200);
        QCOMPARE(following.setting("readtimes", "40011"), QString(" 3"));
        QCOMPARE(following.view.practiceCount, QString(" 3"));
        // A second whole run adds another 3, making 6.
        session.start();
        following.test.timers.advance(2 * 3 * 5200);
        QCOMPARE(following.setting("readtimes", "40011"), QString(" 6"));
    }

    void nextLessonPlaysTheWholeNewLesson() {
        FollowReadingFixture following(numberedLessons({3, 3, 2}));
        FollowReadingSession& session = following.open();
        session.start();
        // After 5200 ms lesson 1 is on its second sentence when the next lesson is asked for.
        following.test.timers.advance(5200);
        session.nextLesson();
        QCOMPARE(following.view.lessonNumber, QString("2"));
        QCOMPARE(following.playing(), fixtureSound(2, 1));
        // The play counter restarts at 1, and lesson 2 begins at series position 4, after lesson
        // 1's three sentences; 3 + 3 + 2 make the total of 8.
        QCOMPARE(following.view.progress, QString("共练习第 1 句/本课共 3 句/练至本辑第 4 句/本辑共 8 句"));
        following.test.timers.advance(5200);
        QCOMPARE(following.playing(), fixtureSound(2, 2));
        following.test.timers.advance(5200);
        QCOMPARE(following.playing(), fixtureSound(2, 3));
        // The third advance finishes lesson 2, storing its count and lesson 3 as the lesson to
        // open with.
        following.test.timers.advance(5200);
        QCOMPARE(following.setting("readtimes", "40012"), QString(" 1"));
        QCOMPARE(following.setting("listenlesson", "4001"), QString("3"));
    }

    void nextLessonWrapsToTheFirst_data() {
        // A box at the last lesson, above the lesson count or empty all wrap to lesson 1.
        QTest::addColumn<QString>("box");
        // clang-format off
        QTest::newRow("last lesson") << "3";
        QTest::newRow("above the lesson count") << "9";
        QTest::newRow("empty box") << "";
        // clang-format on
    }
    void nextLessonWrapsToTheFirst() {
        QFETCH(QString, box);
        FollowReadingFixture following(numberedLessons({1, 1, 1}));
        FollowReadingSession& session = following.open();
        following.editLesson(box);
        session.nextLesson();
        QCOMPARE(following.view.lessonNumber, QString("1"));
        // nextLesson also starts playing the lesson it moves to, with no call to start.
        QCOMPARE(following.playing(), fixtureSound(1, 1));
    }

    void enterChoosesALessonAndStopsThePlayingOne() {
        FollowReadingFixture following(numberedLessons({2, 2}));
        // Lesson 2's stored count must appear as soon as that lesson is entered.
        following.store("readtimes", "40012", " 4");
        FollowReadingSession& session = following.open();
        session.start();
        const int plays = following.plays();
        following.enterLesson("2");
        QCOMPARE(following.view.practiceCount, QString(" 4"));
        QVERIFY(!following.timer("advanceTimer")->isEnabled());
        QVERIFY(!following.timer("repeatTimer")->isEnabled());
        // Entering stops the player and then closes its recording, as its last two calls.
        QCOMPARE(following.player().calls.mid(following.player().calls.size() - 2),
                 (QStringList{"stop", "close"}));
        following.test.timers.advance(60000);
        QCOMPARE(following.plays(), plays);
        // The next start begins the entered lesson at its first sentence.
        session.start();
        QCOMPARE(following.playing(), fixtureSound(2, 1));
    }

    void lessonWithoutSentencesDoesNotStart_data() {
        QTest::addColumn<QString>("lesson");
        // clang-format off
        QTest::newRow("zero") << "0";
        QTest::newRow("above the count") << "7";
        QTest::newRow("empty") << "";
        // clang-format on
    }
    void lessonWithoutSentencesDoesNotStart() {
        QFETCH(QString, lesson);
        FollowReadingFixture following(numberedLessons({2, 2}));
        FollowReadingSession& session = following.open();
        following.enterLesson(lesson);
        // The message gives the range of lessons the series holds.
        QVERIFY(following.view.message.contains("本辑课文从第 1 课到第 2 课"));
        session.start();
        following.test.timers.advance(60000);
        QCOMPARE(following.plays(), 0);
        // A refused lesson writes neither a practice count nor a lesson to open with.
        QCOMPARE(following.setting("readtimes", "4001" + lesson), QString());
        QCOMPARE(following.setting("listenlesson", "4001"), QString());
    }

    void unplayableRecordingKeepsTheLessonMoving() {
        FollowReadingFixture following(numberedLessons({2}));
        // Every recording fails to open, so the timing cannot come from a recording length.
        following.test.players.lengths().openFails = true;
        FollowReadingSession& session = following.open();
        session.followTimesEdited("0");
        session.start();
        QCOMPARE(following.view.sentence, QString("Lesson 1 sentence 1."));
        // Four words at an unhurried pace, never less than a second.
        QCOMPARE(following.timer("repeatTimer")->interval(), 1600);
        // With follow 0 and no read count edited, the move on also falls at 1600 ms.
        following.test.timers.advance(1600);
        QCOMPARE(following.view.sentence, QString("Lesson 1 sentence 2."));
    }
};

// Runs the tests under a core application, without a GUI.
QTEST_GUILESS_MAIN(TestFollowReadingSession)
#include "test_follow_reading_session.moc"
