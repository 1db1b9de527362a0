#include "content/lesson_database.h"
#include "content/lesson_file_writer.h"
#include "content/sqlite_statement.h"
#include "history/history_store.h"
#include "practice/listening_line.h"
#include "review/review_grades.h"
#include "review/review_item.h"
#include "review/review_screen.h"
#include "review/review_store.h"
#include "review/review_tables.h"
#include "support/fake_listening.h"
#include "support/lesson_fixture.h"
#include "support/screen_driver.h"
#include "support/test_services.h"

#include <QPlainTextEdit>
#include <QSignalSpy>

namespace {

const QString greeting = QStringLiteral("Good morning, Tom.");
const QString question = QStringLiteral("How are you today?");

// An outcome of a sentence of lesson 1, `daysAgo` days before the fixture's today.
SentenceOutcome outcome(int position, const QString& sentence, const QString& skill, int grade, int daysAgo) {
    return {position, sentence,
            skill,    FixedClock().now().addDays(-daysAgo).toUTC(),
            grade,    QStringLiteral("made by the test")};
}

// The review screen over the active series' lesson file (series 4001, one lesson), with the outcomes given
// already in the history.
struct Review {
    explicit Review(const QList<SentenceOutcome>& outcomes, const QString& series = QStringLiteral("4001")) {
        writeActiveLessonFile(test.folder, {{greeting, question}});
        test.players.lengths().defaultLength = 1000;
        HistoryStore store(test.services.historyFile);
        QVERIFY(store.isOpen());
        QVERIFY(ReviewTables::addOutcomes(store.connection(), 0, series, 1, outcomes));
    }
    ReviewScreen* open() {
        screen = std::make_unique<ReviewScreen>(test.services);
        screen->show();
        settle();
        return screen.get();
    }
    QString box() const { return control<QPlainTextEdit>(screen.get(), ReviewControls::box)->toPlainText(); }
    // The key as the learner presses it where the keyboard is.
    void press(Qt::Key key) const { QTest::keyClick(QApplication::focusWidget(), key); }
    void type(const QString& text) const {
        for (QChar key : text)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    }
    QString focused() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    QList<std::pair<int, QString>> storedOutcomes() const {
        HistoryStore store(test.services.historyFile, {}, HistoryStore::Access::ReadOnly);
        QList<std::pair<int, QString>> found;
        const SqliteStatement statement(store.connection(),
                                        "SELECT grade, evidence FROM review_outcomes"
                                        " WHERE run = 0 AND evidence != 'made by the test' ORDER BY id");
        while (statement.step() == SQLITE_ROW)
            found.append(
                {sqlite().column_int(statement.get(), 0),
                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite().column_text(statement.get(), 1)))});
        return found;
    }
    int dueToday() const {
        return readDueCount(test.services.historyFile, test.clock.today(), MemoryModel());
    }

    TestServices test;
    std::unique_ptr<ReviewScreen> screen;
};

// The state an item reaches from its first Again `firstDaysAgo` days ago and a grade today.
int daysUntilDue(int firstDaysAgo, Grade today) {
    const MemoryModel model;
    return model.intervalDays(model.next(model.first(Grade::Again), firstDaysAgo, today).stability);
}

} // namespace

class TestReviewScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Review days are the learner's calendar days: midnight in China, not in UTC.
    void initTestCase() { qputenv("TZ", "Asia/Shanghai"); }

    // A set of two, most at risk first, practised by keys alone: 听 typed as dictation takes it (a wrong key
    // misses its word), 说 heard by the listener and scored; each verdict says when the item comes back, each
    // outcome is stored at once, and Esc leaves.
    void aSetPractisedByTheKeyboard() {
        Review review(
            {outcome(1, greeting, listeningSkill, 1, 3), outcome(2, question, speakingSkill, 1, 1)});
        review.test.players.microphoneAvailable = true;
        ReviewScreen* screen = review.open();
        QCOMPARE(labelText(screen, ReviewControls::message), QString("今日复习 2 句，每组 20 句。"));
        QCOMPARE(review.focused(), QString(ReviewControls::next));

        review.press(Qt::Key_Return);
        QCOMPARE(labelText(screen, ReviewControls::skill), QString("听"));
        QCOMPARE(labelText(screen, ReviewControls::place), QString("课文 4001 第 1 课 第 1 句"));
        QCOMPARE(labelText(screen, ReviewControls::progress), QString("第 1 / 2 句"));
        QCOMPARE(review.focused(), QString(ReviewControls::box));
        QCOMPARE(review.test.players.log(0).calls.count("play"), 1);
        // The sentence replays after its length and the learner's pause, as in dictation.
        review.test.timers.advance(1000 + 6000);
        QCOMPARE(review.test.players.log(0).calls.count("play"), 2);
        review.type("Good mx");
        QCOMPARE(review.box(), QString("Good m_"));
        review.type("orning, Tom.");
        QCOMPARE(labelText(screen, ReviewControls::verdict),
                 QString("没记住　%1 天后再复习").arg(daysUntilDue(3, Grade::Again)));
        QCOMPARE(review.focused(), QString(ReviewControls::next));

        review.press(Qt::Key_Return);
        QCOMPARE(labelText(screen, ReviewControls::skill), QString("说"));
        QCOMPARE(review.box(), question);
        QVERIFY(labelText(screen, ReviewControls::verdict).isEmpty());
        review.test.timers.advance(1200);
        review.test.players.microphone()->hear(std::vector<qint16>(1600, 16384));
        review.test.timers.advance(600);
        review.test.players.scorer.answer(95);
        QVERIFY(labelText(screen, ListeningLine::wordsHeardName).endsWith("听到 95%"));
        review.test.timers.advance(4000);
        QCOMPARE(labelText(screen, ReviewControls::verdict),
                 QString("记住了　%1 天后再复习").arg(daysUntilDue(1, Grade::Good)));
        QCOMPARE(review.storedOutcomes(),
                 (QList<std::pair<int, QString>>{{1, "missed morning"}, {3, "best 95"}}));
        QCOMPARE(review.dueToday(), 0);

        review.press(Qt::Key_Return);
        QCOMPARE(labelText(screen, ReviewControls::message), QString("今天的复习都做完了。"));
        QSignalSpy left(screen, &ReviewScreen::returnToMenu);
        review.press(Qt::Key_Escape);
        QCOMPARE(left.count(), 1);
        QVERIFY(!screen->isVisible());
    }

    // Not heard at all is Again; a repetition below 60 is Again, from 60 Hard, from 90 Good.
    void spokenGrades_data() {
        QTest::addColumn<std::optional<int>>("heard");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("nothing caught") << std::optional<int>() << "没记住";
        QTest::newRow("59") << std::optional<int>(59) << "没记住";
        QTest::newRow("60") << std::optional<int>(60) << "记得吃力";
        QTest::newRow("90") << std::optional<int>(90) << "记住了";
    }
    void spokenGrades() {
        QFETCH(std::optional<int>, heard);
        QFETCH(QString, verdict);
        Review review({outcome(2, question, speakingSkill, 1, 2)});
        review.test.players.microphoneAvailable = true;
        ReviewScreen* screen = review.open();
        review.press(Qt::Key_Return);
        review.test.timers.advance(1200);
        review.test.players.microphone()->hear(std::vector<qint16>(1600, 16384));
        review.test.timers.advance(600);
        review.test.players.scorer.answer(heard);
        review.test.timers.advance(4000);
        QVERIFY2(labelText(screen, ReviewControls::verdict).startsWith(verdict),
                 qPrintable(labelText(screen, ReviewControls::verdict)));
    }

    // Without a microphone nothing is graded: the item stays due.
    void unheardWithoutAMicrophoneIsNotGraded() {
        Review review({outcome(2, question, speakingSkill, 1, 2)});
        ReviewScreen* screen = review.open();
        review.press(Qt::Key_Return);
        review.test.timers.advance(6000);
        QCOMPARE(labelText(screen, ReviewControls::verdict), QString("没有听到你的声音，这一句这次不评分。"));
        QVERIFY(review.storedOutcomes().isEmpty());
        QCOMPARE(review.dueToday(), 1);
    }

    // A sentence no longer in its lesson, or a series whose file is gone, is set aside and told once; the
    // others are practised, found by their text where their place changed.
    void goneSentencesAreToldOnce() {
        Review review({outcome(1, "A sentence removed since.", listeningSkill, 1, 3),
                       outcome(5, question, listeningSkill, 1, 2)});
        {
            HistoryStore store(review.test.services.historyFile);
            QVERIFY(ReviewTables::addOutcomes(store.connection(), 0, "4002", 3,
                                              {outcome(1, greeting, listeningSkill, 1, 4)}));
        }
        ReviewScreen* screen = review.open();
        QCOMPARE(labelText(screen, ReviewControls::message), QString("今日复习 3 句，每组 20 句。"));
        review.press(Qt::Key_Return);
        QCOMPARE(labelText(screen, ReviewControls::message), QString("2 句的课文已不在。"));
        QCOMPARE(labelText(screen, ReviewControls::place), QString("课文 4001 第 1 课 第 2 句"));
        QCOMPARE(labelText(screen, ReviewControls::progress), QString("第 1 / 1 句"));
        review.type(question);
        review.press(Qt::Key_Return);
        QCOMPARE(labelText(screen, ReviewControls::message), QString("今天的复习都做完了。"));
    }

    // Another series is read under its own name, while the series in use keeps the active name.
    void everySeriesPractised() {
        Review review({});
        const QList<LessonRow> rows{{1, "Another course.", true, true, fixtureSound(1, 1)}};
        QString error;
        QVERIFY(writeLessonFile(review.test.folder.filePath("newcon02.lsn"),
                                lessonFilePassword(review.test.folder.settings), rows, &error));
        {
            HistoryStore store(review.test.services.historyFile);
            QVERIFY(ReviewTables::addOutcomes(store.connection(), 0, "4002", 1,
                                              {outcome(1, "Another course.", listeningSkill, 1, 2)}));
        }
        ReviewScreen* screen = review.open();
        review.press(Qt::Key_Return);
        QCOMPARE(labelText(screen, ReviewControls::place), QString("课文 4002 第 1 课 第 1 句"));
        review.type("Another course.");
        QVERIFY(labelText(screen, ReviewControls::verdict).startsWith("记住了"));
        review.press(Qt::Key_Escape);
        QVERIFY(QFile::exists(review.test.folder.filePath("newcon02.lsn")));
        QVERIFY(QFile::exists(review.test.folder.filePath("myaway.lsn")));
    }

    // Before any series is chosen the first series' file is in use under the active name, its items kept
    // under the empty code.
    void theFirstSeriesBeforeAnyChoice() {
        Review review({outcome(1, greeting, listeningSkill, 1, 3)}, QString());
        review.test.folder.settings.saveSetting("chooselesson", "1", QString());
        ReviewScreen* screen = review.open();
        review.press(Qt::Key_Return);
        QCOMPARE(labelText(screen, ReviewControls::place), QString("第 1 课 第 1 句"));
        QVERIFY(!control(screen, ListeningLine::voiceLevelName)->isVisible());
    }

    // Missed in 复习 ten minutes before local midnight, the item is due again ten minutes after it: a day of
    // the learner's calendar has passed, though not a day of time.
    void dueAgainAfterLocalMidnight() {
        Review review({outcome(1, greeting, listeningSkill, 1, 3)});
        review.test.clock.moment = QDateTime(QDate(2026, 6, 1), QTime(23, 50));
        ReviewScreen* screen = review.open();
        review.press(Qt::Key_Return);
        review.type("Good mx");
        review.type("orning, Tom.");
        QCOMPARE(labelText(screen, ReviewControls::verdict), QString("没记住　1 天后再复习"));
        QCOMPARE(review.dueToday(), 0);
        review.test.clock.moment = QDateTime(QDate(2026, 6, 2), QTime(0, 10));
        QCOMPARE(review.dueToday(), 1);
    }

    void nothingDueIsSaidPlainly() {
        Review review({});
        ReviewScreen* screen = review.open();
        QCOMPARE(labelText(screen, ReviewControls::message), QString("今天没有要复习的句子。"));
        review.press(Qt::Key_Return);
        QCOMPARE(labelText(screen, ReviewControls::message), QString("今天没有要复习的句子。"));
        QCOMPARE(review.focused(), QString(ReviewControls::next));
    }

    // 不再复习 takes the item in hand out of review for good.
    void retiredItemLeavesReview() {
        Review review({outcome(1, greeting, listeningSkill, 1, 3)});
        ReviewScreen* screen = review.open();
        review.press(Qt::Key_Return);
        click(screen, ReviewControls::retire);
        QCOMPARE(labelText(screen, ReviewControls::verdict), QString("这一句不再复习了"));
        QCOMPARE(review.storedOutcomes(), (QList<std::pair<int, QString>>{{takenOut, "taken out"}}));
        QCOMPARE(review.dueToday(), 0);
        QCOMPARE(review.focused(), QString(ReviewControls::next));
    }
};

QTEST_MAIN(TestReviewScreen)
#include "test_review_screen.moc"
