#include "history/history_statistics.h"
#include "history/history_store.h"
#include "history/record_figures.h"
#include "platform/screen_timer.h"
#include "settings/number_text.h"
#include "support/session_fixture.h"

#include <QTest>
#include <QTimeZone>
#include <ctime>

namespace {

QList<PracticeRecord> storedRuns(const TestServices& test) {
    return readHistory(test.services.historyFile).runs;
}

enum class Practice { FollowReading, Typing, Dictation };

// Four sentences: sound at the first, lost at the second and third, back at the fourth. What the learner was
// told of the lost sound.
template <typename Fixture> QStringList soundLostNotices(const QString& typedSentences) {
    Fixture fixture(QList<QStringList>{{"Ab.", "Cd.", "Ef.", "Gh."}});
    fixture.open().start();
    const QStringList typed = typedSentences.split(u' ');
    fixture.test.players.soundOutput = false;
    fixture.type(typed[0]);
    fixture.type(typed[1]);
    fixture.test.players.soundOutput = true;
    fixture.type(typed[2]);
    if (fixture.plays() != 4)
        qFatal("the practice played %d sentences of 4", fixture.plays());
    return fixture.view.soundLost;
}

} // namespace

Q_DECLARE_METATYPE(Practice)

class TestPracticeSessions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The practice day is the learner's own: a learner in China who practises at 07:30 must not see the run
    // on the day before.
    void initTestCase() {
        qputenv("TZ", "Asia/Shanghai");
        tzset();
    }

    // The sound server going away during practice is told once, at the sentence that cannot be played.
    void soundLostDuringPracticeIsToldOnce_data() {
        QTest::addColumn<Practice>("practice");
        QTest::newRow("typing") << Practice::Typing;
        QTest::newRow("dictation") << Practice::Dictation;
    }
    void soundLostDuringPracticeIsToldOnce() {
        QFETCH(Practice, practice);
        const QStringList told = practice == Practice::Typing
                                     ? soundLostNotices<TypingFixture>("Ab. Cd. Ef.")
                                     : soundLostNotices<DictationFixture>("ab. cd. ef.");
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().contains("无法播放声音"));
    }

    // Every key the typing practice judged reaches the learning record, with the run's speed samples.
    void aTypingLessonIsRecordedKeyByKey() {
        TypingFixture typing(QList<QStringList>{{"Hi, Tom.", "Go!"}});
        typing.open().start();
        typing.type("hji, tom.");
        QCOMPARE(typing.view.sentence, QString("Go!"));
        typing.test.timers.advance(5000);
        QCOMPARE(typing.view.speed, 96);
        typing.type("go1!");

        const QList<PracticeRecord> runs = storedRuns(typing.test);
        QCOMPARE(runs.size(), 1);
        const PracticeRecord& stored = runs.first();
        QCOMPARE(stored.screen, PracticeKind::Typing);
        QCOMPARE(stored.seriesCode, QString("4001"));
        QCOMPARE(stored.lesson, 1);
        QCOMPARE(stored.started.secsTo(stored.ended), 5);
        QVERIFY(stored.finished);
        QCOMPARE(stored.sentencesDone, 2);
        QCOMPARE(stored.correctKeys, 11);
        QCOMPARE(stored.wrongKeys, 2);
        QCOMPARE(stored.speedSamples, QList<int>{96});
        QCOMPARE(stored.bestSpeed, 96);
        QVERIFY(stored.keyCounts.contains(KeyCount{"i", "j", 1}));
        QVERIFY(stored.keyCounts.contains(KeyCount{"!", "1", 1}));
        QVERIFY(stored.keyCounts.contains(KeyCount{"t", "t", 1}));
        QVERIFY(stored.wordMisses.isEmpty());
    }

    // Three wrong keys on one letter show it and count one missed word; a lesson left halfway is recorded.
    void aDictationLessonLeftHalfwayIsRecordedWithItsMissedWords() {
        DictationFixture dictation(QList<QStringList>{{"I can't swim.", "Why?"}});
        dictation.open().start();
        dictation.type("i caxyz't swinm.");
        QCOMPARE(dictation.view.typed, QString("_"));
        dictation.test.timers.advance(8000);
        dictation.type("wy");
        dictation.session->leave();

        const PracticeRecord stored = storedRuns(dictation.test).value(0);
        QCOMPARE(stored.screen, PracticeKind::Dictation);
        QVERIFY(!stored.finished);
        QCOMPARE(stored.sentencesDone, 1);
        QCOMPARE(stored.replays, 1);
        QCOMPARE(stored.wrongKeys, 5);
        QCOMPARE(stored.wordMisses,
                 (QList<WordMiss>{{"can't", "I can't swim."}, {"swim", "I can't swim."}, {"Why", "Why?"}}));
        QVERIFY(stored.keyCounts.contains(KeyCount{"n", "x", 1}));
        QVERIFY(stored.keyCounts.contains(KeyCount{"m", "n", 1}));
    }

    // A complete lesson begins the speed counters again: the next lesson's speed is its own.
    void theTypingSpeedStartsAgainWithEachCompleteLesson() {
        TypingFixture typing(QList<QStringList>{{QString(30, u'a')}, {QString(30, u'b')}});
        TypingSession& session = typing.open();
        session.start();
        typing.type(QString(23, u'a'));
        typing.test.timers.advance(5000);
        typing.type(QString(7, u'a'));
        QCOMPARE(typing.setting("typetimes", "40011"), QString(" 1"));
        session.nextLesson();
        typing.type(QString(10, u'b'));
        typing.test.timers.advance(5000);
        QCOMPARE(typing.view.speed, 120);
        QCOMPARE(typing.view.bestSpeed, QString(" 120"));
    }

    // Each sentence has two free replays of its own: those of the sentence before are not charged to it.
    void freeReplaysComeBackWithEachSentence() {
        DictationFixture dictation(QList<QStringList>{{"Ab.", "Cd."}});
        dictation.open().start();
        dictation.test.timers.advance(2 * 8000);
        dictation.type("ab.");
        dictation.test.timers.advance(2 * 8000);
        dictation.type("cd.");
        QCOMPARE(dictation.plays(), 6);
        QCOMPARE(dictation.view.score, QString("100"));
        QCOMPARE(storedRuns(dictation.test).value(0).replays, 4);
    }

    // The practice count and the lesson reached are written when the lesson ends, never before: a learner who
    // leaves halfway has not practised the lesson.
    void progressIsWrittenOnlyAtTheLessonsEnd_data() {
        QTest::addColumn<Practice>("practice");
        QTest::addColumn<QString>("countSection");
        QTest::addColumn<QString>("lessonSection");
        QTest::addColumn<QString>("lessonKey");
        QTest::addColumn<double>("lessonAfter");
        // clang-format off
        QTest::newRow("follow-reading") << Practice::FollowReading << "readtimes" << "listenlesson" << "4001" << 2.0;
        QTest::newRow("typing") << Practice::Typing << "typetimes" << "typelesson" << "4001" << 1.0;
        QTest::newRow("dictation") << Practice::Dictation << "listentimes" << "writelesson" << "1" << 1.0;
        // clang-format on
    }
    void progressIsWrittenOnlyAtTheLessonsEnd() {
        QFETCH(Practice, practice);
        QFETCH(QString, countSection);
        QFETCH(QString, lessonSection);
        QFETCH(QString, lessonKey);
        QFETCH(double, lessonAfter);
        const QList<QStringList> lessons{{"Hi.", "Go."}, {"Two."}};
        TypingFixture typing(lessons);
        DictationFixture dictation(lessons);
        FollowReadingFixture following(lessons);
        const TestServices& test = practice == Practice::Typing      ? typing.test
                                   : practice == Practice::Dictation ? dictation.test
                                                                     : following.test;
        const auto sentence = [&](const QString& keys) {
            if (practice == Practice::Typing)
                typing.type(keys);
            else if (practice == Practice::Dictation)
                dictation.type(keys);
            else
                following.test.timers.advance(
                    following.session->findChild<ScreenTimer*>("advanceTimer")->interval());
        };
        if (practice == Practice::Typing)
            typing.open().start();
        else if (practice == Practice::Dictation)
            dictation.open().start();
        else
            following.open().start();
        sentence("hi.");
        QCOMPARE(test.folder.settings.getSetting(countSection, "40011"), QString());
        QCOMPARE(test.folder.settings.getSetting(lessonSection, lessonKey), QString());
        sentence("go.");
        QVERIFY(!test.folder.settings.getSetting(countSection, "40011").isEmpty());
        QCOMPARE(numberFromText(test.folder.settings.getSetting(lessonSection, lessonKey)), lessonAfter);
    }

    // A lesson typed with a leading zero is the same lesson, and a count an older version stored under the
    // key " 3" is read and counted on under the lesson's own key.
    void aLessonIsCountedUnderItsNumber_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<QString>("shownCount");
        QTest::addColumn<QString>("countAfter");
        QTest::newRow("leading zero") << "03"
                                      << "40013"
                                      << " 4"
                                      << " 5";
        QTest::newRow("older key with a blank") << "3"
                                                << "4001 3"
                                                << " 4"
                                                << " 5";
        QTest::newRow("nothing stored") << "3"
                                        << "40012"
                                        << ""
                                        << " 1";
    }
    void aLessonIsCountedUnderItsNumber() {
        QFETCH(QString, box);
        QFETCH(QString, storedKey);
        QFETCH(QString, shownCount);
        QFETCH(QString, countAfter);
        DictationFixture dictation(QList<QStringList>{{"One."}, {"Two."}, {"Hi."}});
        dictation.store("listentimes", storedKey, " 4");
        DictationSession& session = dictation.open();
        dictation.enterLesson(box);
        QCOMPARE(dictation.view.practiceCount, shownCount);
        dictation.view.lessonNumber = box;
        session.start();
        dictation.type("hi.");
        QCOMPARE(dictation.setting("listentimes", "40013"), countAfter);
        QCOMPARE(storedRuns(dictation.test).value(0).lesson, 3);
    }

    // A run that crosses local midnight counts on the day it began, and a morning run on its own day: the
    // streak over the two is two days, in the learner's time zone.
    void practiceDaysAreTheLearnersOwn() {
        const QList<QStringList> lessons{{"Late.", "Very late."}};
        FollowReadingFixture lateEvening(lessons);
        lateEvening.test.clock.moment = QDateTime(QDate(2026, 3, 1), QTime(23, 59, 50));
        lateEvening.open().start();
        lateEvening.test.timers.advance(60000);
        FollowReadingFixture morning(lessons);
        morning.test.clock.moment = QDateTime(QDate(2026, 3, 2), QTime(7, 30));
        morning.test.services.historyFile = lateEvening.test.services.historyFile;
        morning.open().start();
        morning.test.timers.advance(60000);

        const QList<PracticeRecord> runs = storedRuns(lateEvening.test);
        QCOMPARE(runs.size(), 2);
        QVERIFY(runs[0].ended.toLocalTime().date() == QDate(2026, 3, 2));
        const QMap<QDate, int> minutes =
            readRecordFigures(lateEvening.test.services.historyFile, std::atomic_bool(false)).minutesPerDay;
        QCOMPARE(minutes.keys(), (QList<QDate>{QDate(2026, 3, 1), QDate(2026, 3, 2)}));
        const QSet<QDate> days(minutes.keyBegin(), minutes.keyEnd());
        QCOMPARE(currentStreak(days, morning.test.clock.today()), 2);
    }
};

QTEST_GUILESS_MAIN(TestPracticeSessions)
#include "test_practice_sessions.moc"
