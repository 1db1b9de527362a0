#include "app/main_menu.h"
#include "history/history_store.h"
#include "library/course_import_window.h"
#include "library/series_selection_screen.h"
#include "practice/dictation_screen.h"
#include "practice/follow_reading_screen.h"
#include "practice/typing_screen.h"
#include "review/review_screen.h"
#include "support/keyboard_driver.h"
#include "support/menu_fixture.h"
#include "support/practice_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>

// Every screen by the keyboard alone: no test here sends a mouse event.

namespace {

QString shownIn(QWidget* window, const char* box) {
    return control<QPlainTextEdit>(window, box)->toPlainText();
}

QList<PracticeRecord> storedRuns(const TestServices& test) {
    return readHistory(test.services.historyFile).runs;
}

// How the learner presses 开始 with the keyboard on it.
enum class Press { Enter, Space, KeypadEnter };

void pressButton(QWidget* window, Press press) {
    switch (press) {
    case Press::Enter:
        pressKey(window, Qt::Key_Return);
        break;
    case Press::Space:
        pressKey(window, Qt::Key_Space);
        break;
    case Press::KeypadEnter:
        pressKey(window, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Press)

class TestKeyboardRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // 开始 pressed by Enter, Space or the keypad's Enter starts as a click does: the keyboard is in the
    // answer box, and what is typed next shows there.
    void startByAnyKeyGivesTheSameStart_data() {
        QTest::addColumn<Press>("press");
        QTest::newRow("Enter") << Press::Enter;
        QTest::newRow("Space") << Press::Space;
        QTest::newRow("keypad Enter") << Press::KeypadEnter;
    }
    void startByAnyKeyGivesTheSameStart() {
        QFETCH(Press, press);
        PracticeFixture<TypingScreen> screen(QList<QStringList>{{"We are here."}});
        TypingScreen* form = screen.open();
        QCOMPARE(keyboardIn(form)->objectName(), QString(TypingControls::start));
        pressButton(form, press);
        QCOMPARE(keyboardIn(form)->objectName(), QString(TypingControls::typing));
        QCOMPARE(shownIn(form, TypingControls::sentence), QString("We are here."));
        typeKeys(form, "we");
        QCOMPARE(shownIn(form, TypingControls::typing), QString("We_"));
    }

    // Enter held in the lesson box starts the lesson and repeats on into the answer box. None of its repeats
    // is a key the learner typed there: before, each counted as a wrong "W" and the record showed "W" at
    // 87 % error for a learner who typed every key right.
    void aKeyHeldIntoTheAnswerBoxIsNotScored_data() {
        QTest::addColumn<QString>("practice");
        QTest::newRow("typing") << "typing";
        QTest::newRow("dictation") << "dictation";
    }
    void aKeyHeldIntoTheAnswerBoxIsNotScored() {
        QFETCH(QString, practice);
        const QList<QStringList> lesson{{"We are here."}};
        const bool typing = practice == "typing";
        PracticeFixture<TypingScreen> typingScreen(lesson);
        PracticeFixture<DictationScreen> dictationScreen(lesson);
        QWidget* form = typing ? static_cast<QWidget*>(typingScreen.open()) : dictationScreen.open();
        TestServices& test = typing ? typingScreen.test : dictationScreen.test;
        const char* answer = typing ? TypingControls::typing : DictationControls::answer;
        QVERIFY(tabTo(form, typing ? TypingControls::lessonBox : DictationControls::lessonBox));
        holdKey(form, Qt::Key_Return, "\r", 13);
        QCOMPARE(keyboardIn(form)->objectName(), QString(answer));
        const QString before = shownIn(form, answer);
        typeKeys(form, "we are here.");
        QVERIFY(shownIn(form, answer) != before);
        const QList<PracticeRecord> runs = storedRuns(test);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().wrongKeys, 0);
        QCOMPARE(runs.first().correctKeys, 12);
    }

    // A key that was already down when the answer box got the keyboard, and is then let go and pressed
    // again, is typed: only the repeats of a press made elsewhere are left out.
    void aKeyPressedAgainInTheAnswerBoxIsTyped() {
        PracticeFixture<TypingScreen> screen(QList<QStringList>{{"aaa."}});
        TypingScreen* form = screen.open();
        holdKey(form, Qt::Key_Space, " ", 3);
        QCOMPARE(keyboardIn(form)->objectName(), QString(TypingControls::typing));
        holdKey(form, Qt::Key_A, "a", 1);
        QCOMPARE(shownIn(form, TypingControls::typing), QString("aa_"));
    }

    // Tab and Shift+Tab walk every control of the screen in reading order, the answer box included, from
    // where the keyboard is when the screen opens (开始; 口语练习's lesson box). 回放 is greyed until a
    // repetition was heard; 加入复习 comes after the row of buttons it ends.
    void tabWalksTheScreenInReadingOrder_data() {
        QTest::addColumn<QString>("practice");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("typing") << "typing" << QStringList{"Command3", "Command1", "Command4", "Command5",
                                                           "Text3",    "Text1",    "Text2",    "Command2"};
        QTest::newRow("dictation") << "dictation"
                                   << QStringList{"Command4", "Command3", "Command1", "addToReviewButton",
                                                  "Text2",    "Slider1",  "Text1",    "Command2"};
        QTest::newRow("follow-reading")
            << "follow-reading"
            << QStringList{"Text2",    "Text4", "Text1", "Command1", "Command3", "addToReviewButton",
                           "Command2", "Text3"};
    }
    void tabWalksTheScreenInReadingOrder() {
        QFETCH(QString, practice);
        QFETCH(QStringList, order);
        const QList<QStringList> lessons = numberedLessons({2});
        PracticeFixture<TypingScreen> typing(lessons);
        PracticeFixture<DictationScreen> dictation(lessons);
        PracticeFixture<FollowReadingScreen> followReading(lessons);
        QWidget* form = practice == "typing"      ? static_cast<QWidget*>(typing.open())
                        : practice == "dictation" ? static_cast<QWidget*>(dictation.open())
                                                  : followReading.open();
        QCOMPARE(tabRound(form), order);
        QStringList backwards(order.rbegin() + 1, order.rend());
        backwards << order.last();
        QCOMPARE(tabRound(form, Qt::Key_Backtab), backwards);
    }

    // Escape leaves each practice screen as 返回 does, from wherever the keyboard is; so does Enter on 返回.
    void escapeAndEnterOnBackLeave_data() {
        QTest::addColumn<QString>("practice");
        QTest::addColumn<QString>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("typing, Escape in the answer box") << "typing"
                                                          << "Text2" << Qt::Key_Escape;
        QTest::newRow("typing, Escape in the lesson box") << "typing"
                                                          << "Text3" << Qt::Key_Escape;
        QTest::newRow("typing, Enter on 返回") << "typing"
                                               << "Command1" << Qt::Key_Return;
        QTest::newRow("dictation, Escape on the pause") << "dictation"
                                                        << "Slider1" << Qt::Key_Escape;
        QTest::newRow("dictation, Enter on 返回") << "dictation"
                                                  << "Command1" << Qt::Key_Return;
        QTest::newRow("follow-reading, Escape in 跟读遍数") << "follow-reading"
                                                            << "Text4" << Qt::Key_Escape;
        QTest::newRow("follow-reading, Enter on 返回") << "follow-reading"
                                                       << "Command2" << Qt::Key_Return;
    }
    void escapeAndEnterOnBackLeave() {
        QFETCH(QString, practice);
        QFETCH(QString, from);
        QFETCH(Qt::Key, key);
        const QList<QStringList> lessons = numberedLessons({2});
        PracticeFixture<TypingScreen> typing(lessons);
        PracticeFixture<DictationScreen> dictation(lessons);
        PracticeFixture<FollowReadingScreen> followReading(lessons);
        PracticeScreen* form = practice == "typing"      ? static_cast<PracticeScreen*>(typing.open())
                               : practice == "dictation" ? static_cast<PracticeScreen*>(dictation.open())
                                                         : followReading.open();
        QSignalSpy back(form, &PracticeScreen::returnToMenu);
        QVERIFY(tabTo(form, from));
        pressKey(form, key);
        QCOMPARE(back.count(), 1);
        QVERIFY(!form->isVisible());
    }

    // Tab into the lesson box selects its number, which the next digit replaces and Enter practises.
    void theLessonBoxActsAsANumberBox() {
        PracticeFixture<TypingScreen> screen(numberedLessons({1, 1, 1}));
        TypingScreen* form = screen.open();
        QVERIFY(tabTo(form, TypingControls::lessonBox));
        auto* box = control<QLineEdit>(form, TypingControls::lessonBox);
        QCOMPARE(box->selectedText(), QString("1"));
        pressKey(form, Qt::Key_Return);
        QCOMPARE(shownIn(form, TypingControls::sentence), QString("Lesson 1 sentence 1."));
        QCOMPARE(keyboardIn(form), control(form, TypingControls::typing));
        QVERIFY(tabTo(form, TypingControls::lessonBox));
        typeKeys(form, "3");
        QCOMPARE(box->text(), QString("3"));
        pressKey(form, Qt::Key_Return);
        QCOMPARE(shownIn(form, TypingControls::sentence), QString("Lesson 3 sentence 1."));
    }

    // A lesson box emptied and refused, then set right, is found by 开始 as by Enter; 开始 pressed again
    // during a sentence begins it again without moving the progress on.
    void typingStartsFromTheLessonBoxAsShown() {
        PracticeFixture<TypingScreen> screen(numberedLessons({2, 2}));
        TypingScreen* form = screen.open();
        QVERIFY(tabTo(form, TypingControls::lessonBox));
        pressKey(form, Qt::Key_Backspace);
        pressKey(form, Qt::Key_Return);
        QVERIFY(shownIn(form, TypingControls::sentence).startsWith("没有第 空白 课"));
        typeKeys(form, "2");
        QVERIFY(tabTo(form, TypingControls::start));
        pressKey(form, Qt::Key_Return);
        QCOMPARE(shownIn(form, TypingControls::sentence), QString("Lesson 2 sentence 1."));
        const QString progress = screen.label(TypingControls::progress);
        QVERIFY(progress.startsWith("共练习第 1 句"));
        typeKeys(form, "less");
        QVERIFY(tabTo(form, TypingControls::start));
        pressKey(form, Qt::Key_Space);
        QCOMPARE(shownIn(form, TypingControls::typing), QString("_"));
        QCOMPARE(screen.label(TypingControls::progress), progress);
        typeKeys(form, "lesson 2 sentence 1.");
        QVERIFY(screen.label(TypingControls::progress).startsWith("共练习第 2 句"));
    }

    // The pause between replays takes the keyboard: its arrow keys set it and keep the keyboard there.
    void thePauseSliderTakesTheKeyboard() {
        PracticeFixture<DictationScreen> screen(numberedLessons({1}));
        DictationScreen* form = screen.open();
        QVERIFY(tabTo(form, DictationControls::pauseSlider));
        pressKey(form, Qt::Key_Right);
        pressKey(form, Qt::Key_Right);
        QCOMPARE(control<QSlider>(form, DictationControls::pauseSlider)->value(), 8);
        QCOMPARE(screen.setting("listenslider", "1"), QString("8"));
        QCOMPARE(keyboardIn(form)->objectName(), QString(DictationControls::pauseSlider));
    }

    // Whole lessons without a mouse event.
    void aTypingLessonByKeyboard() {
        PracticeFixture<TypingScreen> screen(QList<QStringList>{{"Hi, Tom.", "Go!"}});
        TypingScreen* form = screen.open();
        pressKey(form, Qt::Key_Return);
        typeKeys(form, "hi, tom.go!");
        QCOMPARE(screen.setting("typetimes", "40011"), QString(" 1"));
        QCOMPARE(keyboardIn(form)->objectName(), QString(TypingControls::start));
        QCOMPARE(storedRuns(screen.test).first().wrongKeys, 0);
    }

    void aDictationLessonByKeyboard() {
        PracticeFixture<DictationScreen> screen(QList<QStringList>{{"Hi, Tom.", "Go!"}});
        DictationScreen* form = screen.open();
        pressKey(form, Qt::Key_Space);
        typeKeys(form, "hi, tom.go!");
        QCOMPARE(screen.label(DictationControls::score), QString("100"));
        QCOMPARE(storedRuns(screen.test).first().wrongKeys, 0);
    }

    void aFollowReadingLessonByKeyboard() {
        PracticeFixture<FollowReadingScreen> screen(numberedLessons({2}));
        FollowReadingScreen* form = screen.open();
        QVERIFY(tabTo(form, FollowReadingControls::readTimes));
        typeKeys(form, "\b2");
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::readTimes)->text(), QString("2"));
        QVERIFY(tabTo(form, FollowReadingControls::start));
        pressKey(form, Qt::Key_Return);
        QCOMPARE(shownIn(form, FollowReadingControls::sentence), QString("Lesson 1 sentence 1."));
        for (int second = 0; second < 120 && screen.label(FollowReadingControls::practiceCount) != " 2";
             ++second)
            screen.test.timers.advance(1000);
        // The lesson's count grew by the 朗读遍数 typed.
        QCOMPARE(screen.label(FollowReadingControls::practiceCount), QString(" 2"));
    }

    // The selection screen takes the keyboard from the menu, which keeps none of it; Tab stays inside
    // it, Escape cancels, and the keyboard is back on 课文选择.
    void theSelectionScreenTakesTheKeyboardAndGivesItBack() {
        MenuFixture road(numberedLessons({1}));
        QVERIFY(road.showMenu());
        QVERIFY(tabTo(&road.menu, "Image2"));
        pressKey(&road.menu, Qt::Key_Return);
        settle();
        auto* selection = openedScreen<SeriesSelectionScreen>();
        QVERIFY(selection);
        QCOMPARE(QApplication::activeWindow(), selection);
        QVERIFY(qobject_cast<QRadioButton*>(QApplication::focusWidget()));
        QVERIFY(qobject_cast<QRadioButton*>(QApplication::focusWidget())->isChecked());
        const QStringList round = tabRound(selection);
        QCOMPARE(round.size(), 6);
        QVERIFY(round.contains("Command1") && round.contains("importButton") && round.contains("Command2"));
        QVERIFY(round.indexOf("Command1") + 1 == round.indexOf("importButton"));
        QVERIFY(round.indexOf("importButton") + 1 == round.indexOf("Command2"));
        for (int step = 0; step < round.size(); ++step) {
            pressKey(selection, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->window(), selection);
        }
        pressKey(selection, Qt::Key_Escape);
        settle();
        QVERIFY(!openedScreen<SeriesSelectionScreen>());
        QCOMPARE(QApplication::activeWindow(), &road.menu);
        QCOMPARE(QApplication::focusWidget(), control(&road.menu, "Image2"));
    }

    // Enter presses the selection screen's buttons as Space does: 取消 cancels.
    void enterPressesTheSelectionScreensButtons() {
        MenuFixture road(numberedLessons({1}));
        QVERIFY(road.showMenu());
        QVERIFY(tabTo(&road.menu, "Image2"));
        pressKey(&road.menu, Qt::Key_Return);
        settle();
        auto* selection = openedScreen<SeriesSelectionScreen>();
        QVERIFY(selection);
        QSignalSpy returned(selection, &SeriesSelectionScreen::returnToMenu);
        QVERIFY(tabTo(selection, "Command2"));
        pressKey(selection, Qt::Key_Return);
        QCOMPARE(returned.count(), 1);
        settle();
        QVERIFY(!openedScreen<SeriesSelectionScreen>());
    }

    // A practice screen opened by Enter takes the keyboard; leaving it by Escape gives it back to the
    // menu's button that opened it.
    void aPracticeScreenGivesTheKeyboardBackToItsButton_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("打字练习") << "Image3";
        QTest::newRow("听力练习") << "Image4";
        QTest::newRow("口语练习") << "Image6";
        QTest::newRow("复习") << "reviewButton";
    }
    void aPracticeScreenGivesTheKeyboardBackToItsButton() {
        QFETCH(QString, button);
        MenuFixture road(numberedLessons({1}));
        QVERIFY(road.showMenu());
        QVERIFY(tabTo(&road.menu, button));
        pressKey(&road.menu, Qt::Key_Return);
        settle();
        QWidget* screen = QApplication::activeWindow();
        QVERIFY(qobject_cast<PracticeScreen*>(screen) || qobject_cast<ReviewScreen*>(screen));
        QVERIFY(!road.menu.isVisible());
        QCOMPARE(QApplication::focusWidget()->window(), screen);
        pressKey(screen, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(road.entrySteps.wait(2000));
        QCOMPARE(QApplication::activeWindow(), &road.menu);
        QCOMPARE(QApplication::focusWidget()->objectName(), button);
    }
};

QTEST_MAIN(TestKeyboardRoad)
#include "test_keyboard_road.moc"
