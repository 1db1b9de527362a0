/*
 * Drives the typing practice screen through its widgets. Each test builds a Typing fixture over
 * the given lessons and may store settings first. It presses start, types keys into the typing box
 * and advances the fake timers. It then checks labels, widget positions, focus, media player logs
 * and the lesson folder. The screen reads stored settings when it loads a lesson, so they are set
 * before open() or before a lesson is entered.
 */
#include "practice/typing_screen.h"
#include "support/menu_fixture.h"
#include "support/open_files.h"
#include "support/practice_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>

namespace {

// The typing screen on a small lesson file.
struct Typing : PracticeFixture<TypingScreen> {
    using PracticeFixture::PracticeFixture;
    // Tests that type press start first, because keys typed before start are not taken.
    void start() { click(form.get(), TypingControls::start); }
    void type(const QString& keys) { typeInto(form.get(), TypingControls::typing, keys); }
    // The typing box shows the characters taken, in the sentence's own case, followed by a "_"
    // cursor. For example, "l" on "Look here." shows "L_".
    QString typed() const {
        return control<QPlainTextEdit>(form.get(), TypingControls::typing)->toPlainText();
    }
    QString source() const {
        return control<QPlainTextEdit>(form.get(), TypingControls::sentence)->toPlainText();
    }
    // Log 1 is the key sound player; log 0 plays the sentence recordings.
    const MediaPlayerLog& keySoundPlayer() const { return test.players.log(1); }
};

} // namespace

class TestTypingScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a sentence, the keys pressed, the expected typing box text and the
    // correct-key count. A key that does not match is dropped and the cursor stays where it was.
    void keysAreTakenWhateverTheirCase_data() {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("correct");
        // clang-format off
        QTest::newRow("small l for capital L") << "Look here." << "l" << "L_" << 1;
        QTest::newRow("x refused") << "Look here." << "x" << "_" << 0;
        QTest::newRow("h and e on Hello") << "Hello there." << "he" << "He_" << 2;
        QTest::newRow("capital for small letter") << "hello." << "H" << "h_" << 1;
        // Backspace neither counts as a key nor deletes anything: "h\b" leaves "H_" with one
        // correct key.
        QTest::newRow("backspace swallowed") << "Hello." << "h\b" << "H_" << 1;
        // Seven correct keys: "Hi, Tom" is seven characters counting the comma and space. The
        // final x does not match "!" and is refused.
        QTest::newRow("spaces and punctuation typed") << "Hi, Tom!" << "hi, tomx" << "Hi, Tom_" << 7;
        // The keyboard's straight quote matches the curly one, and the curly one is shown; “Hi,” s
        // is seven characters.
        QTest::newRow("curly quotes typed with the keyboard's") << "“Hi,” she said." << "\"hi,\" s" << "“Hi,” s_" << 7;
        // clang-format on
    }
    void keysAreTakenWhateverTheirCase() {
        QFETCH(QString, sentence);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, correct);
        Typing screen(QList<QStringList>{{sentence, "Second sentence."}});
        screen.open();
        screen.start();
        // Right after start nothing is taken yet, so only the cursor shows.
        QCOMPARE(screen.typed(), QString("_"));
        screen.type(keys);
        QCOMPARE(screen.typed(), shown);
        // A count of zero leaves the label empty instead of showing 0.
        QCOMPARE(screen.label(TypingControls::correctCount), correct ? QString::number(correct) : QString());
    }

    // Fast typists reach four digits: every value stays clear of what stands to its right.
    void fourDigitValuesStayClearOfTheirNeighbours() {
        // One hundred characters, so typing 90 does not end the lesson and the speed sample still
        // runs.
        Typing screen(QList<QStringList>{{QString(100, u'a')}});
        // A four-digit record and practice count are stored, so all four labels hold four digits
        // at once.
        screen.store("typerecond", "1", "8888");
        screen.store("typetimes", "40011", "8888");
        TypingScreen* form = screen.open();
        screen.start();
        screen.type(QString(90, u'a'));
        // 90 keys in the first 5000 ms sample give 90 × 60 / 5 = 1080 a minute.
        screen.test.timers.advance(5000);
        QCOMPARE(screen.label(TypingControls::speed), QString("1080"));
        // The best speed is shown with a leading space; the current speed has none.
        QCOMPARE(screen.label(TypingControls::bestSpeed), QString(" 1080"));
        QCOMPARE(screen.label(TypingControls::record), QString("8888"));
        QCOMPARE(screen.label(TypingControls::practiceCount), QString("8888"));
        const auto rightOf = [&](const char* name) { return control(form, name)->geometry().right(); };
        const auto leftOf = [&](const char* name) { return control(form, name)->x(); };
        QVERIFY(rightOf(TypingControls::speed) < leftOf(TypingControls::speedUnit));
        QVERIFY(rightOf(TypingControls::bestSpeed) < leftOf(TypingControls::bestSpeedUnit));
        QVERIFY(rightOf(TypingControls::record) < leftOf(TypingControls::countCaption));
        // The practice count has nothing to its right but the form's edge.
        QVERIFY(rightOf(TypingControls::practiceCount) < form->width());
    }

    // The speed bar shows the last sample, up to its end.
    void speedBarShowsTheLastSample_data() {
        QTest::addColumn<int>("keys");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("bar");
        // clang-format off
        QTest::newRow("within the bar") << 23 << "276" << 276;
        // 70 keys give 840 a minute, but the bar's value stops at 600.
        QTest::newRow("above the bar fills it") << 70 << "840" << 600;
        // clang-format on
    }
    void speedBarShowsTheLastSample() {
        QFETCH(int, keys);
        QFETCH(QString, speed);
        QFETCH(int, bar);
        // Eighty characters, so neither row of keys ends the lesson before the sample.
        Typing screen(QList<QStringList>{{QString(80, u'a')}});
        TypingScreen* form = screen.open();
        screen.start();
        screen.type(QString(keys, u'a'));
        screen.test.timers.advance(5000);
        QCOMPARE(screen.label(TypingControls::speed), speed);
        QCOMPARE(control<QProgressBar>(form, TypingControls::speedBar)->value(), bar);
    }

    // A sentence longer than a learner can practise is cut: it is typed up to the cut, which is told.
    void tooLongSentenceIsTypedUpToTheCut() {
        // Only the first 2000 of the 5000 characters are shown, followed by a note on its own
        // line.
        Typing screen(QList<QStringList>{{QString(5000, u'a'), "Two."}});
        screen.open();
        screen.start();
        QCOMPARE(screen.source(), QString(2000, u'a') + "\n（这个句子太长，只练习前 2000 个字符。）");
        // Typing the 2000 shown characters completes the sentence and moves to "Two.", so the note
        // is not part of what must be typed.
        screen.type(QString(2000, u'a'));
        QCOMPARE(screen.source(), QString("Two."));
        QCOMPARE(screen.label(TypingControls::correctCount), QString("2000"));
    }

    // What the end of a lesson shows reaches the labels; the grade shows only then.
    void aCompleteLessonShowsItsResults() {
        Typing screen(QList<QStringList>{{"Hi."}});
        screen.store("typerecond", "1", " 100");
        TypingScreen* form = screen.open();
        // The grade label stays hidden until a lesson is completed.
        QVERIFY(!control<QLabel>(form, TypingControls::grade)->isVisible());
        QCOMPARE(screen.label(TypingControls::record), QString(" 100"));
        screen.start();
        // The lesson ends with no timer advance, so the end time is the clock's own 09:30:15 and
        // no speed sample beats the stored 100.
        screen.type("hi.");
        QVERIFY(control<QLabel>(form, TypingControls::grade)->isVisible());
        QCOMPARE(screen.label(TypingControls::grade), QString("成绩不佳。"));
        // After the first completed run the practice count reads " 1", padded.
        QCOMPARE(screen.label(TypingControls::practiceCount), QString(" 1"));
        QCOMPARE(screen.label(TypingControls::endTime), QString("09:30:15"));
    }

    void nextLessonButtonMovesOn() {
        Typing screen(numberedLessons({1, 1, 1}));
        TypingScreen* form = screen.open();
        // Next lesson moves the box from 1 to 2 and loads that lesson's first sentence without
        // pressing start.
        click(form, TypingControls::nextLesson);
        QCOMPARE(control<QLineEdit>(form, TypingControls::lessonBox)->text(), QString("2"));
        QCOMPARE(screen.source(), QString("Lesson 2 sentence 1."));
    }

    void enterInTheLessonBoxStartsAtOnce() {
        Typing screen(numberedLessons({1, 2}));
        TypingScreen* form = screen.open();
        control<QLineEdit>(form, TypingControls::lessonBox)->clear();
        typeInto(form, TypingControls::lessonBox, "3x25");
        // The box takes only digits, and at most two of them: "3x25" leaves "32".
        QCOMPARE(control<QLineEdit>(form, TypingControls::lessonBox)->text(), QString("32"));
        control<QLineEdit>(form, TypingControls::lessonBox)->setText("2");
        // This is stored after open but before Enter, because the practice count for lesson 2 (key
        // 40012) is read when that lesson is entered.
        screen.store("typetimes", "40012", " 5");
        // Enter starts lesson 2 at once, without the start button.
        typeInto(form, TypingControls::lessonBox, "\r");
        QCOMPARE(screen.source(), QString("Lesson 2 sentence 1."));
        QCOMPARE(screen.label(TypingControls::practiceCount), QString(" 5"));
    }

    void startButtonHasTheFocusWhenTheScreenOpens() {
        Typing screen(numberedLessons({1}));
        TypingScreen* form = screen.open();
        QCOMPARE(form->focusWidget(), control(form, TypingControls::start));
        // Deactivating and then reactivating the window moves focus to the typing box; the lesson
        // box still holds 1.
        QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
        QApplication::sendEvent(form, &deactivate);
        QApplication::sendEvent(form, &activate);
        QCOMPARE(form->focusWidget(), control(form, TypingControls::typing));
        QCOMPARE(control<QLineEdit>(form, TypingControls::lessonBox)->text(), QString("1"));
    }

    // 按键音 switches the sound on and, pressed again, off; the buttons keep their places.
    void keySoundSwitchesOnAndOff() {
        Typing screen(QList<QStringList>{{"Hi there."}});
        TypingScreen* form = screen.open();
        // Collects the x positions of the five bottom buttons in their layout order.
        const auto edges = [form] {
            QList<int> found;
            for (const char* name : {TypingControls::start, TypingControls::nextLesson, TypingControls::back,
                                     TypingControls::keySound, TypingControls::exit})
                found << control(form, name)->x();
            return found;
        };
        // The buttons sit 160 pixels apart, starting at 46.
        const QList<int> placed{46, 206, 366, 526, 686};
        QCOMPARE(edges(), placed);
        screen.start();
        // Switching the sound on after start leaves the button visible and checked, and no button
        // moves.
        click(form, TypingControls::keySound);
        QVERIFY(control<QAbstractButton>(form, TypingControls::keySound)->isChecked());
        QVERIFY(control(form, TypingControls::keySound)->isVisible());
        QCOMPARE(edges(), placed);
        screen.type("h");
        // One key taken with the sound on gives exactly one play.
        QCOMPARE(int(screen.keySoundPlayer().calls.count("play")), 1);
        click(form, TypingControls::keySound);
        QVERIFY(!control<QAbstractButton>(form, TypingControls::keySound)->isChecked());
        // With the sound switched off, typing "i" adds no play.
        screen.type("i");
        QCOMPARE(int(screen.keySoundPlayer().calls.count("play")), 1);
    }

    // A wrong key turns the typing box red for a moment; the keyboard stays in the box.
    void wrongKeyGivesAShortSign() {
        Typing screen(QList<QStringList>{{"Hi."}});
        TypingScreen* form = screen.open();
        auto* box = control<QPlainTextEdit>(form, TypingControls::typing);
        const QString usual = box->styleSheet();
        screen.start();
        QWidget* keyboard = form->focusWidget();
        screen.type("h");
        // A correct key leaves the box's style sheet as it was.
        QCOMPARE(box->styleSheet(), usual);
        screen.type("x");
        QVERIFY(box->styleSheet() != usual);
        // The red sign does not take focus from the widget that held it after start.
        QCOMPARE(form->focusWidget(), keyboard);
        // The wrong "x" is not added to the typed text.
        QCOMPARE(screen.typed(), QString("H_"));
        // After 150 ms the box is back to its usual style.
        screen.test.timers.advance(150);
        QCOMPARE(box->styleSheet(), usual);
    }

    void unopenableLessonFileLeavesBackAndQuit() {
        TestServices test;
        // A file under the active lesson name whose content is not a lesson.
        test.folder.putFile("myaway.lsn", "no lesson file here");
        TypingScreen form(test.services);
        form.show();
        // settle lets the screen finish loading, so the error message is already in the sentence
        // box.
        settle();
        QCOMPARE(control<QPlainTextEdit>(&form, TypingControls::sentence)->toPlainText(),
                 QString("课文文件已损坏，或者不是课文文件。"));
        // Start, next lesson and typing are all ignored, so no sentence recording plays.
        click(&form, TypingControls::start);
        click(&form, TypingControls::nextLesson);
        typeInto(&form, TypingControls::typing, "a");
        QCOMPARE(test.players.log(0).calls.count("play"), 0);
        QSignalSpy back(&form, &TypingScreen::returnToMenu);
        // Back still returns to the menu, exactly once.
        click(&form, TypingControls::back);
        QCOMPARE(back.count(), 1);
    }

    void backWritesNothingAndLetsGoOfTheFile() {
        Typing screen(numberedLessons({2, 2}));
        TypingScreen* form = screen.open();
        screen.start();
        // Six correct keys and one sample leave a run under way when back is pressed.
        screen.type("lesson");
        screen.test.timers.advance(5000);
        const QString activeFile = screen.test.folder.filePath("myaway.lsn");
        // During practice this process keeps the lesson file open.
        QVERIFY(processHoldsOpen(activeFile));
        // The settings file's bytes are kept to prove that back stores nothing of the unfinished
        // run.
        const QByteArray settingsBefore = settingsFileContent(screen.test.folder);
        QSignalSpy back(form, &TypingScreen::returnToMenu);
        click(form, TypingControls::back);
        QCOMPARE(back.count(), 1);
        // Back releases the lesson file and shows the mouse pointer again.
        QVERIFY(!processHoldsOpen(activeFile));
        QVERIFY(!screen.test.pointer.isHidden());
        QCOMPARE(settingsFileContent(screen.test.folder), settingsBefore);
    }

    void quitLeavesNoActiveFile() {
        MenuFixture road(numberedLessons({2, 2, 2, 2, 2, 2}));
        QVERIFY(road.showMenu());
        // Opening the screen through "Image3" hides the menu.
        auto* form = road.open<TypingScreen>("Image3");
        QVERIFY(form);
        QVERIFY(!road.menu.isVisible());
        click(form, TypingControls::start);
        typeInto(form, TypingControls::typing, "less");
        click(form, TypingControls::exit);
        // Exit deletes the screen later; flushing deferred deletes destroys it, so openedScreen
        // finds none.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!openedScreen<TypingScreen>());
        // Exit does not bring the menu back.
        QVERIFY(!road.menu.isVisible());
        // Nothing of the practice is left in the lesson folder, its temporary audio neither.
        QCOMPARE(road.test.folder.files(), QStringList{"newcon01.lsn"});
        QVERIFY(!road.test.pointer.isHidden());
        // The unfinished run adds no practice count for lesson 1.
        QCOMPARE(road.test.folder.settings.getSetting("typetimes", "40011"), QString());
    }
};

QTEST_MAIN(TestTypingScreen)
#include "test_typing_screen.moc"
