/*
 * Checks the typing session's logic without widgets. The Typing fixture opens a session on the
 * given lessons and feeds keys through type(). Fake timers drive the five-second speed samples and
 * the sentence replays, and results are read from the fixture's view fields and stored settings. A
 * session ignores keys until start(). Each completed sentence moves on, and the last one ends the
 * run, grades it against the stored best speed and writes the counts. Speed is keys taken × 60 /
 * seconds since start, e.g. 23 keys in 5 s is 276.
 */
#include "support/session_fixture.h"

#include <QTest>

namespace {

// The typing practice on a small lesson file.
struct Typing : TypingFixture {
    using TypingFixture::TypingFixture;
    // The key sound player comes after the sentence player.
    const MediaPlayerLog& keySoundPlayer() const { return test.players.log(1); }
    // Starts a lesson whose first sentence is 30 "a" and types it over two speed samples: 276 a minute.
    void typeThirtyKeysAt276() {
        session->start();
        type(QString(23, u'a'));
        test.timers.advance(5000);
        // The last 7 keys end the lesson before a second sample, so the run's best speed stays
        // 276.
        type(QString(7, u'a'));
    }
};

} // namespace

class TestTypingSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void completedSentenceLeadsToTheNext() {
        // Two sentences, so completing the first shows the second, clears the typing box and plays
        // the second recording.
        Typing typing(QList<QStringList>{{"Hi.", "Yes."}});
        typing.open().start();
        QCOMPARE(typing.view.progress, QString("共练习第 1 句/本课共 2 句/练至本辑第 1 句/本辑共 2 句"));
        typing.type("hi.");
        QCOMPARE(typing.view.sentence, QString("Yes."));
        QCOMPARE(typing.view.typed, QString("_"));
        QCOMPARE(typing.playing(), fixtureSound(1, 2));
        QCOMPARE(typing.view.progress, QString("共练习第 2 句/本课共 2 句/练至本辑第 2 句/本辑共 2 句"));
        // The replay timer runs at 6000 ms for the new sentence.
        QCOMPARE(typing.timer("replayTimer")->interval(), 6000);
    }

    void recordingReplaysEveryLengthPlusFourSeconds() {
        Typing typing(QList<QStringList>{{"Hi.", "Yes."}});
        typing.open().start();
        const int plays = typing.plays();
        // One millisecond short of 6000 nothing replays; at 6000 the first sentence's recording
        // plays again.
        typing.test.timers.advance(5999);
        QCOMPARE(typing.plays(), plays);
        typing.test.timers.advance(1);
        QCOMPARE(typing.plays(), plays + 1);
        QCOMPARE(typing.playing(), fixtureSound(1, 1));
    }

    void speedIsSampledEveryFiveSeconds() {
        Typing typing(QList<QStringList>{{QString(60, u'a')}});
        typing.open().start();
        typing.type(QString(23, u'a'));
        // 23 keys in the first five seconds give 276.
        typing.test.timers.advance(5000);
        QCOMPARE(typing.view.speed, 276);
        QCOMPARE(typing.view.bestSpeed, QString(" 276"));
        typing.type(QString(17, u'a'));
        typing.test.timers.advance(5000);
        // 40 keys over 10 s is 240 a minute, because each sample averages from the start; the best
        // stays 276.
        QCOMPARE(typing.view.speed, 240);
        QCOMPARE(typing.view.bestSpeed, QString(" 276"));
    }

    // Ten megabytes of digits in place of the best speed froze the screen in text layout.
    void aRecordTooLongToBeANumberIsNotShownAndIsBeaten() {
        Typing typing(QList<QStringList>{{QString(30, u'a')}, {"Two."}});
        // A thousand nines cannot be read as a number, so the record label stays empty and the
        // first run's 276 replaces it.
        typing.store("typerecond", "1", QString(1000, u'9'));
        typing.open();
        QCOMPARE(typing.view.record, QString());
        typing.typeThirtyKeysAt276();
        QCOMPARE(typing.setting("typerecond", "1"), QString(" 276"));
    }

    void firstLessonWithoutHistoryStoresTheBestSpeed() {
        Typing typing(QList<QStringList>{{QString(30, u'a')}, {"Two."}});
        typing.open();
        QCOMPARE(typing.view.record, QString());
        typing.typeThirtyKeysAt276();
        QCOMPARE(typing.setting("typerecond", "1"), QString(" 276"));
        // The run stores the practice count for lesson 1 of series 4001 and records lesson 1 as
        // the series' lesson.
        QCOMPARE(typing.setting("typetimes", "40011"), QString(" 1"));
        QCOMPARE(typing.setting("typelesson", "4001"), QString("1"));
        // With no history to compare, no grade or record is shown.
        QCOMPARE(typing.view.grade, QString());
        QCOMPARE(typing.view.record, QString());
        QCOMPARE(typing.view.practiceCount, QString(" 1"));
        // Five seconds of the lesson after the clock's 09:30:15.
        QCOMPARE(typing.view.endTime, QString("09:30:20"));
        // Both timers stop when the lesson ends.
        QVERIFY(!typing.timer("replayTimer")->isEnabled());
        QVERIFY(!typing.timer("speedTimer")->isEnabled());
    }

    void runIsGradedAgainstTheHistory_data() {
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("stored");
        // clang-format off
        QTest::newRow("160") << 160 << "水平一般。" << " 200";
        // 240 beats 200 and is stored with its leading space.
        QTest::newRow("new best") << 240 << "高水平!!" << " 240";
        // clang-format on
    }
    void runIsGradedAgainstTheHistory() {
        QFETCH(int, speed);
        QFETCH(QString, grade);
        QFETCH(QString, stored);
        // Keys typed after five silent samples give the sixth sample two characters per minute each.
        const int keys = speed / 2;
        // The trailing "b" keeps the lesson open through the sample and ends it when typed.
        Typing typing(QList<QStringList>{{QString(keys, u'a') + "b"}});
        typing.store("typerecond", "1", " 200");
        typing.open();
        QCOMPARE(typing.view.record, QString(" 200"));
        typing.session->start();
        typing.test.timers.advance(5 * 5000);
        typing.type(QString(keys, u'a'));
        typing.test.timers.advance(5000);
        QCOMPARE(typing.view.bestSpeed, " " + QString::number(speed));
        typing.type("b");
        QCOMPARE(typing.view.grade, grade);
        QCOMPARE(typing.setting("typerecond", "1"), stored);
        QCOMPARE(typing.view.record, stored);
    }

    void lessonDoneWithinFiveSecondsComparesTheLastSample() {
        Typing typing(QList<QStringList>{{"Hi."}});
        typing.store("typerecond", "1", " 100");
        typing.open().start();
        typing.type("hi.");
        // No five-second sample comes before the end; the run is graded below the stored 100 and
        // the record is unchanged.
        QCOMPARE(typing.view.grade, QString("成绩不佳。"));
        QCOMPARE(typing.setting("typerecond", "1"), QString(" 100"));
        QCOMPARE(typing.setting("typetimes", "40011"), QString(" 1"));
    }

    void keysOutsideASentenceAreIgnored() {
        Typing typing(QList<QStringList>{{"Hi."}});
        TypingSession& session = typing.open();
        // Before start, keys are dropped: the typing box and the count stay empty.
        typing.type("hi.");
        QCOMPARE(typing.view.typed, QString());
        QCOMPARE(typing.view.correctCount, QString());
        session.start();
        typing.type("hi.");
        QCOMPARE(typing.setting("typetimes", "40011"), QString(" 1"));
        // Once the lesson has ended, more keys add no second run and no correct keys.
        typing.type("hi.hi.");
        QCOMPARE(typing.setting("typetimes", "40011"), QString(" 1"));
        QCOMPARE(typing.view.correctCount, QString("3"));
    }

    void emptySentencesArePassedByTheNextKey() {
        Typing typing(QList<QStringList>{{"A", "", "B", ""}});
        typing.open().start();
        // Completing "A" shows the empty sentence.
        typing.type("a");
        QCOMPARE(typing.view.sentence, QString());
        // Any key passes an empty sentence, even one that matches nothing.
        typing.type("z");
        QCOMPARE(typing.view.sentence, QString("B"));
        // The empty last sentence ends the lesson with the key that completed the one before it.
        typing.type("b");
        QCOMPARE(typing.setting("typetimes", "40011"), QString(" 1"));
    }

    void nextLessonWrapsToTheFirst_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("next");
        // clang-format off
        QTest::newRow("middle") << "1" << "2";
        // Past the last lesson, next wraps to 1; so does a box number above the lesson count.
        QTest::newRow("last lesson") << "3" << "1";
        QTest::newRow("above the lesson count") << "7" << "1";
        // clang-format on
    }
    void nextLessonWrapsToTheFirst() {
        QFETCH(QString, box);
        QFETCH(QString, next);
        Typing typing(numberedLessons({1, 1, 1}));
        TypingSession& session = typing.open();
        // The box is edited without Enter; nextLesson reads the number it holds.
        typing.editLesson(box);
        session.nextLesson();
        QCOMPARE(typing.view.lessonNumber, next);
        QCOMPARE(typing.view.sentence, QString("Lesson %1 sentence 1.").arg(next));
    }

    void lessonWithoutSentencesDoesNotStart() {
        Typing typing(numberedLessons({1, 2}));
        TypingSession& session = typing.open();
        session.start();
        // Lesson 9 of a two-lesson series shows the valid range and stops the replay timer.
        typing.enterLesson("9");
        QVERIFY(typing.view.message.contains("本辑课文从第 1 课到第 2 课"));
        QVERIFY(!typing.timer("replayTimer")->isEnabled());
        const int plays = typing.plays();
        // Neither a start nor typing brings the former lesson back.
        session.start();
        typing.type("lesson 1 sentence 1.");
        typing.test.timers.advance(60000);
        QCOMPARE(typing.plays(), plays);
        // Nothing is stored for lesson 9 or for the series.
        QCOMPARE(typing.setting("typetimes", "40019"), QString());
        QCOMPARE(typing.setting("typelesson", "4001"), QString());
    }

    // The key sound plays for each key taken while it is on, and never for a wrong key.
    void keySoundSwitchesOnAndOff() {
        Typing typing(QList<QStringList>{{"Hi there."}});
        TypingSession& session = typing.open();
        session.start();
        typing.type("h");
        QCOMPARE(int(typing.keySoundPlayer().calls.count("play")), 0);
        session.switchKeySound(true);
        typing.type("i");
        // Each key taken reloads Type.wav before playing, so the log ends with file, stop, close,
        // open, play.
        QCOMPARE(typing.keySoundPlayer().calls.mid(typing.keySoundPlayer().calls.size() - 5),
                 (QStringList{"file:" + typing.test.folder.filePath("Type.wav"), "stop", "close", "open",
                              "play"}));
        typing.type("x");
        // A wrong key plays nothing.
        QCOMPARE(int(typing.keySoundPlayer().calls.count("play")), 1);
        session.switchKeySound(false);
        typing.type(" t");
        // Space and "t" are taken with the sound off, and no play is added.
        QCOMPARE(typing.view.typed, QString("Hi t_"));
        QCOMPARE(int(typing.keySoundPlayer().calls.count("play")), 1);
    }
};

QTEST_GUILESS_MAIN(TestTypingSession)
#include "test_typing_session.moc"
