/*
 * Checks adding sentences to review by hand. One template runs the same steps on the dictation and
 * follow-reading screens, and a third test adds a sentence from the record window's word tables.
 * Each test reads the history file back with readDueItems for today. It expects one entry for the
 * added sentence, due at once, with the expected series, lesson and skill.
 */
#include "history/record_window.h"
#include "practice/dictation_screen.h"
#include "practice/follow_reading_screen.h"
#include "review/review_grades.h"
#include "review/review_store.h"
#include "support/practice_fixture.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>

// 加入复习 on the dictation and follow-reading screens: the sentence in hand enters review in the screen's
// skill, due at once, and the button says so until the next sentence.
class TestAddedByHand : public QObject {
    Q_OBJECT

    template <typename Screen>
    void addTheSentenceInHand(const char* start, const QString& skill,
                              const std::function<void(PracticeFixture<Screen>&)>& nextSentence) {
        // One lesson of two sentences, so there is a next sentence after the first.
        PracticeFixture<Screen> practice(numberedLessons({2}));
        Screen* form = practice.open();
        auto* button = control<QAbstractButton>(form, "addToReviewButton");
        const auto due = [&] {
            return readDueItems(practice.test.services.historyFile, practice.test.clock.today(),
                                MemoryModel(), 10);
        };
        // Nothing is in hand before the lesson starts.
        button->click();
        QCOMPARE(button->text(), QString("加入复习"));
        QVERIFY(due().isEmpty());

        click(form, start);
        button->click();
        QCOMPARE(button->text(), QString("已加入复习"));
        // After adding, the button stays disabled until the next sentence.
        QVERIFY(!button->isEnabled());
        const QList<DueItem> items = due();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().sentence, QString("Lesson 1 sentence 1."));
        QCOMPARE(items.first().skill, skill);
        QCOMPARE(items.first().series, QString("4001"));
        QCOMPARE(items.first().lesson, 1);
        QCOMPARE(items.first().position, 1);

        // Reaching the next sentence restores the button's text and enables it.
        nextSentence(practice);
        QCOMPARE(button->text(), QString("加入复习"));
        QVERIFY(button->isEnabled());
    }

private Q_SLOTS:
    void dictation() {
        addTheSentenceInHand<DictationScreen>(
            DictationControls::start, listeningSkill, [](PracticeFixture<DictationScreen>& practice) {
                // Typing the right answer finishes the first dictation sentence.
                typeInto(practice.form.get(), DictationControls::answer, "Lesson 1 sentence 1.");
            });
    }
    void followReading() {
        addTheSentenceInHand<FollowReadingScreen>(
            FollowReadingControls::start, speakingSkill,
            [](PracticeFixture<FollowReadingScreen>& practice) { practice.test.timers.advance(10000); });
    }

    // From the record's word tables: the selected word's sentence, in the series and lesson of its run.
    void fromTheRecord() {
        TestServices test;
        PracticeRecord run;
        run.screen = PracticeKind::FollowReading;
        run.seriesCode = "4002";
        run.lesson = 7;
        // A run of ten minutes that ended one day before the clock's now, stored in UTC.
        run.started = test.clock.now().addDays(-1).addSecs(-600).toUTC();
        run.ended = test.clock.now().addDays(-1).toUTC();
        run.sentencesDone = 1;
        // One spoken repetition whose word list holds "today".
        run.spoken << SpokenRepetition{"How are you today?", 50, {"today"}};
        QVERIFY(appendToHistory(test.services.historyFile, run));
        RecordWindow record(test.services.historyFile, nullptr, test.clock.today());
        QSignalSpy shown(&record, &RecordWindow::figuresShown);
        record.show();
        // The test waits for figuresShown before clicking anything.
        QVERIFY(shown.wait(5000));
        auto* button = control<QAbstractButton>(&record, "addToReviewButton");
        button->click();
        // With no row selected, the button only shows a prompt.
        QCOMPARE(labelText(&record, "exportResult"), QString("请先在表里选中一个词"));
        // Tab 1 holds the spoken word table; selecting its first row picks the run's sentence.
        control<QTabWidget>(&record, "wordTabs")->setCurrentIndex(1);
        control<QTableWidget>(&record, "spokenWordTable")->selectRow(0);
        button->click();
        QCOMPARE(labelText(&record, "exportResult"), QString("已加入复习：How are you today?"));
        // Added by hand it is due at once.
        const QList<DueItem> due =
            readDueItems(test.services.historyFile, test.clock.today(), MemoryModel(), 10);
        QCOMPARE(due.size(), 1);
        QCOMPARE(due.first().series, QString("4002"));
        QCOMPARE(due.first().lesson, 7);
        QCOMPARE(due.first().skill, speakingSkill);
    }
};

QTEST_MAIN(TestAddedByHand)
#include "test_added_by_hand.moc"
