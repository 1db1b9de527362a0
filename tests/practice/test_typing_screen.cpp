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
    void start() { click(form.get(), TypingControls::start); }
    void type(const QString& keys) { typeInto(form.get(), TypingControls::typing, keys); }
    QString typed() const {
        return control<QPlainTextEdit>(form.get(), TypingControls::typing)->toPlainText();
    }
    QString source() const {
        return control<QPlainTextEdit>(form.get(), TypingControls::sentence)->toPlainText();
    }
    const MediaPlayerLog& keySoundPlayer() const { return test.players.log(1); }
    // Starts a lesson whose first sentence is 30 "a" and types it over two speed samples: 276 a minute.
    void typeThirtyKeysAt276() {
        start();
        type(QString(23, u'a'));
        test.timers.advance(5000);
        type(QString(7, u'a'));
    }
};

} // namespace

class TestTypingScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QTest::newRow("backspace swallowed") << "Hello." << "h\b" << "H_" << 1;
        QTest::newRow("spaces and punctuation typed") << "Hi, Tom!" << "hi, tomx" << "Hi, Tom_" << 7;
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
        QCOMPARE(screen.typed(), QString("_"));
        screen.type(keys);
        QCOMPARE(screen.typed(), shown);
        QCOMPARE(screen.label(TypingControls::correctCount), correct ? QString::number(correct) : QString());
    }

    void completedSentenceLeadsToTheNext() {
        Typing screen(QList<QStringList>{{"Hi.", "Yes."}});
        TypingScreen* form = screen.open();
        screen.start();
        QCOMPARE(screen.label(TypingControls::progress),
                 QString("共练习第 1 句/本课共 2 句/练至本辑第 1 句/本辑共 2 句"));
        screen.type("hi.");
        QCOMPARE(screen.source(), QString("Yes."));
        QCOMPARE(screen.typed(), QString("_"));
        QCOMPARE(screen.player().openedContents.last(), fixtureSound(1, 2));
        QCOMPARE(screen.label(TypingControls::progress),
                 QString("共练习第 2 句/本课共 2 句/练至本辑第 2 句/本辑共 2 句"));
        QCOMPARE(control<ScreenTimer>(form, "replayTimer")->interval(), 6000);
    }

    void recordingReplaysEveryLengthPlusFourSeconds() {
        Typing screen(QList<QStringList>{{"Hi.", "Yes."}});
        screen.open();
        screen.start();
        const int plays = int(screen.player().calls.count("play"));
        screen.test.timers.advance(5999);
        QCOMPARE(int(screen.player().calls.count("play")), plays);
        screen.test.timers.advance(1);
        QCOMPARE(int(screen.player().calls.count("play")), plays + 1);
        QCOMPARE(screen.player().openedContents.last(), fixtureSound(1, 1));
    }

    // Fast typists reach four digits: every value stays clear of what stands to its right.
    void fourDigitValuesStayClearOfTheirNeighbours() {
        Typing screen(QList<QStringList>{{QString(100, u'a')}});
        screen.store("typerecond", "1", "8888");
        screen.store("typetimes", "40011", "8888");
        TypingScreen* form = screen.open();
        screen.start();
        screen.type(QString(90, u'a'));
        screen.test.timers.advance(5000);
        QCOMPARE(screen.label(TypingControls::speed), QString("1080"));
        QCOMPARE(screen.label(TypingControls::bestSpeed), QString(" 1080"));
        QCOMPARE(screen.label(TypingControls::record), QString("8888"));
        QCOMPARE(screen.label(TypingControls::practiceCount), QString("8888"));
        const auto rightOf = [&](const char* name) { return control(form, name)->geometry().right(); };
        const auto leftOf = [&](const char* name) { return control(form, name)->x(); };
        QVERIFY(rightOf(TypingControls::speed) < leftOf(TypingControls::speedUnit));
        QVERIFY(rightOf(TypingControls::bestSpeed) < leftOf(TypingControls::bestSpeedUnit));
        QVERIFY(rightOf(TypingControls::record) < leftOf(TypingControls::countCaption));
        QVERIFY(rightOf(TypingControls::practiceCount) < form->width());
    }

    void speedIsSampledEveryFiveSeconds() {
        Typing screen(QList<QStringList>{{QString(60, u'a')}});
        TypingScreen* form = screen.open();
        screen.start();
        screen.type(QString(23, u'a'));
        screen.test.timers.advance(5000);
        QCOMPARE(screen.label(TypingControls::speed), QString("276"));
        QCOMPARE(screen.label(TypingControls::bestSpeed), QString(" 276"));
        QCOMPARE(control<QProgressBar>(form, TypingControls::speedBar)->value(), 276);
        screen.type(QString(17, u'a'));
        screen.test.timers.advance(5000);
        QCOMPARE(screen.label(TypingControls::speed), QString("240"));
        QCOMPARE(screen.label(TypingControls::bestSpeed), QString(" 276"));
    }

    void speedAboveTheBarFillsIt() {
        Typing screen(QList<QStringList>{{QString(80, u'a')}});
        TypingScreen* form = screen.open();
        screen.start();
        screen.type(QString(70, u'a'));
        screen.test.timers.advance(5000);
        QCOMPARE(screen.label(TypingControls::speed), QString("840"));
        QCOMPARE(control<QProgressBar>(form, TypingControls::speedBar)->value(), 600);
    }

    // Ten megabytes of digits in place of the best speed froze the screen in text layout.
    void aRecordTooLongToBeANumberIsNotShownAndIsBeaten() {
        Typing screen(QList<QStringList>{{QString(30, u'a')}, {"Two."}});
        screen.store("typerecond", "1", QString(1000, u'9'));
        screen.open();
        QCOMPARE(screen.label(TypingControls::record), QString());
        screen.typeThirtyKeysAt276();
        QCOMPARE(screen.setting("typerecond", "1"), QString(" 276"));
    }

    // A sentence longer than a learner can practise is cut: it is typed up to the cut, which is told.
    void tooLongSentenceIsTypedUpToTheCut() {
        Typing screen(QList<QStringList>{{QString(5000, u'a'), "Two."}});
        screen.open();
        screen.start();
        QCOMPARE(screen.source(), QString(2000, u'a') + "\n（这个句子太长，只练习前 2000 个字符。）");
        screen.type(QString(2000, u'a'));
        QCOMPARE(screen.source(), QString("Two."));
        QCOMPARE(screen.label(TypingControls::correctCount), QString("2000"));
    }

    void firstLessonWithoutHistoryStoresTheBestSpeed() {
        Typing screen(QList<QStringList>{{QString(30, u'a')}, {"Two."}});
        TypingScreen* form = screen.open();
        QCOMPARE(screen.label(TypingControls::record), QString());
        screen.typeThirtyKeysAt276();
        QCOMPARE(screen.setting("typerecond", "1"), QString(" 276"));
        QCOMPARE(screen.setting("typetimes", "40011"), QString(" 1"));
        QCOMPARE(screen.setting("typelesson", "4001"), QString("1"));
        QVERIFY(!control<QLabel>(form, TypingControls::grade)->isVisible());
        QCOMPARE(screen.label(TypingControls::record), QString());
        QCOMPARE(screen.label(TypingControls::practiceCount), QString(" 1"));
        QCOMPARE(screen.label(TypingControls::endTime), QString("09:30:15"));
        QVERIFY(!control<ScreenTimer>(form, "replayTimer")->isEnabled());
        QVERIFY(!control<ScreenTimer>(form, "speedTimer")->isEnabled());
    }

    void runIsGradedAgainstTheHistory_data() {
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("stored");
        // clang-format off
        QTest::newRow("160") << 160 << "水平一般。" << " 200";
        QTest::newRow("new best") << 240 << "高水平!!" << " 240";
        // clang-format on
    }
    void runIsGradedAgainstTheHistory() {
        QFETCH(int, speed);
        QFETCH(QString, grade);
        QFETCH(QString, stored);
        // Keys typed after five silent samples give the sixth sample two characters per minute each.
        const int keys = speed / 2;
        Typing screen(QList<QStringList>{{QString(keys, u'a') + "b"}});
        screen.store("typerecond", "1", " 200");
        TypingScreen* form = screen.open();
        QCOMPARE(screen.label(TypingControls::record), QString(" 200"));
        screen.start();
        screen.test.timers.advance(5 * 5000);
        screen.type(QString(keys, u'a'));
        screen.test.timers.advance(5000);
        QCOMPARE(screen.label(TypingControls::bestSpeed), " " + QString::number(speed));
        screen.type("b");
        QVERIFY(control<QLabel>(form, TypingControls::grade)->isVisible());
        QCOMPARE(screen.label(TypingControls::grade), grade);
        QCOMPARE(screen.setting("typerecond", "1"), stored);
        QCOMPARE(screen.label(TypingControls::record), stored);
    }

    void lessonDoneWithinFiveSecondsComparesTheLastSample() {
        Typing screen(QList<QStringList>{{"Hi."}});
        screen.store("typerecond", "1", " 100");
        screen.open();
        screen.start();
        screen.type("hi.");
        QCOMPARE(screen.label(TypingControls::grade), QString("成绩不佳。"));
        QCOMPARE(screen.setting("typerecond", "1"), QString(" 100"));
        QCOMPARE(screen.setting("typetimes", "40011"), QString(" 1"));
    }

    void keysOutsideASentenceAreIgnored() {
        Typing screen(QList<QStringList>{{"Hi."}});
        screen.open();
        screen.type("hi.");
        QCOMPARE(screen.typed(), QString());
        QCOMPARE(screen.label(TypingControls::correctCount), QString());
        screen.start();
        screen.type("hi.");
        QCOMPARE(screen.setting("typetimes", "40011"), QString(" 1"));
        screen.type("hi.hi.");
        QCOMPARE(screen.setting("typetimes", "40011"), QString(" 1"));
        QCOMPARE(screen.label(TypingControls::correctCount), QString("3"));
    }

    void emptySentencesArePassedByTheNextKey() {
        Typing screen(QList<QStringList>{{"A", "", "B", ""}});
        screen.open();
        screen.start();
        screen.type("a");
        QCOMPARE(screen.source(), QString());
        screen.type("z");
        QCOMPARE(screen.source(), QString("B"));
        // The empty last sentence ends the lesson with the key that completed the one before it.
        screen.type("b");
        QCOMPARE(screen.setting("typetimes", "40011"), QString(" 1"));
    }

    void nextLessonWrapsToTheFirst_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("next");
        // clang-format off
        QTest::newRow("middle") << "1" << "2";
        QTest::newRow("last lesson") << "3" << "1";
        QTest::newRow("above the lesson count") << "7" << "1";
        // clang-format on
    }
    void nextLessonWrapsToTheFirst() {
        QFETCH(QString, box);
        QFETCH(QString, next);
        Typing screen(numberedLessons({1, 1, 1}));
        TypingScreen* form = screen.open();
        control<QLineEdit>(form, TypingControls::lessonBox)->setText(box);
        click(form, TypingControls::nextLesson);
        QCOMPARE(control<QLineEdit>(form, TypingControls::lessonBox)->text(), next);
        QCOMPARE(screen.source(), QString("Lesson %1 sentence 1.").arg(next));
    }

    void enterInTheLessonBoxStartsAtOnce() {
        Typing screen(numberedLessons({1, 2}));
        TypingScreen* form = screen.open();
        control<QLineEdit>(form, TypingControls::lessonBox)->clear();
        typeInto(form, TypingControls::lessonBox, "3x25");
        QCOMPARE(control<QLineEdit>(form, TypingControls::lessonBox)->text(), QString("32"));
        control<QLineEdit>(form, TypingControls::lessonBox)->setText("2");
        screen.store("typetimes", "40012", " 5");
        typeInto(form, TypingControls::lessonBox, "\r");
        QCOMPARE(screen.source(), QString("Lesson 2 sentence 1."));
        QCOMPARE(screen.label(TypingControls::practiceCount), QString(" 5"));
    }

    void lessonWithoutSentencesDoesNotStart() {
        Typing screen(numberedLessons({1, 2}));
        TypingScreen* form = screen.open();
        screen.start();
        control<QLineEdit>(form, TypingControls::lessonBox)->setText("9");
        typeInto(form, TypingControls::lessonBox, "\r");
        QVERIFY(screen.source().contains("本辑课文从第 1 课到第 2 课"));
        QVERIFY(!control<ScreenTimer>(form, "replayTimer")->isEnabled());
        const int plays = int(screen.player().calls.count("play"));
        // Neither the start button nor typing brings the former lesson back.
        screen.start();
        screen.type("lesson 1 sentence 1.");
        screen.test.timers.advance(60000);
        QCOMPARE(int(screen.player().calls.count("play")), plays);
        QCOMPARE(screen.setting("typetimes", "40019"), QString());
        QCOMPARE(screen.setting("typelesson", "4001"), QString());
    }

    void startButtonHasTheFocusWhenTheScreenOpens() {
        Typing screen(numberedLessons({1}));
        TypingScreen* form = screen.open();
        QCOMPARE(form->focusWidget(), control(form, TypingControls::start));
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
        const auto edges = [form] {
            QList<int> found;
            for (const char* name : {TypingControls::start, TypingControls::nextLesson, TypingControls::back,
                                     TypingControls::keySound, TypingControls::exit})
                found << control(form, name)->x();
            return found;
        };
        const QList<int> placed{46, 206, 366, 526, 686};
        QCOMPARE(edges(), placed);
        screen.start();
        screen.type("h");
        QCOMPARE(int(screen.keySoundPlayer().calls.count("play")), 0);
        click(form, TypingControls::keySound);
        QVERIFY(control<QAbstractButton>(form, TypingControls::keySound)->isChecked());
        QVERIFY(control(form, TypingControls::keySound)->isVisible());
        QCOMPARE(edges(), placed);
        screen.type("i");
        QCOMPARE(screen.keySoundPlayer().calls.mid(screen.keySoundPlayer().calls.size() - 5),
                 (QStringList{"file:" + screen.test.folder.filePath("Type.wav"), "stop", "close", "open",
                              "play"}));
        screen.type("x");
        QCOMPARE(int(screen.keySoundPlayer().calls.count("play")), 1);
        click(form, TypingControls::keySound);
        QVERIFY(!control<QAbstractButton>(form, TypingControls::keySound)->isChecked());
        screen.type(" t");
        QCOMPARE(screen.typed(), QString("Hi t_"));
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
        QCOMPARE(box->styleSheet(), usual);
        screen.type("x");
        QVERIFY(box->styleSheet() != usual);
        QCOMPARE(form->focusWidget(), keyboard);
        QCOMPARE(screen.typed(), QString("H_"));
        screen.test.timers.advance(150);
        QCOMPARE(box->styleSheet(), usual);
    }

    void unopenableLessonFileLeavesBackAndQuit() {
        TestServices test;
        test.folder.putFile("myaway.lsn", "no lesson file here");
        TypingScreen form(test.services);
        form.show();
        settle();
        QCOMPARE(control<QPlainTextEdit>(&form, TypingControls::sentence)->toPlainText(),
                 QString("课文文件已损坏，或者不是课文文件。"));
        click(&form, TypingControls::start);
        click(&form, TypingControls::nextLesson);
        typeInto(&form, TypingControls::typing, "a");
        QCOMPARE(test.players.log(0).calls.count("play"), 0);
        QSignalSpy back(&form, &TypingScreen::returnToMenu);
        click(&form, TypingControls::back);
        QCOMPARE(back.count(), 1);
    }

    void backWritesNothingAndLetsGoOfTheFile() {
        Typing screen(numberedLessons({2, 2}));
        TypingScreen* form = screen.open();
        screen.start();
        screen.type("lesson");
        screen.test.timers.advance(5000);
        const QString activeFile = screen.test.folder.filePath("myaway.lsn");
        QVERIFY(processHoldsOpen(activeFile));
        const QByteArray settingsBefore = settingsFileContent(screen.test.folder);
        QSignalSpy back(form, &TypingScreen::returnToMenu);
        click(form, TypingControls::back);
        QCOMPARE(back.count(), 1);
        QVERIFY(!processHoldsOpen(activeFile));
        QVERIFY(!screen.test.pointer.isHidden());
        QCOMPARE(settingsFileContent(screen.test.folder), settingsBefore);
    }

    void quitLeavesNoActiveFile() {
        MenuFixture road(numberedLessons({2, 2, 2, 2, 2, 2}));
        QVERIFY(road.showMenu());
        auto* form = road.open<TypingScreen>("Image3");
        QVERIFY(form);
        QVERIFY(!road.menu.isVisible());
        click(form, TypingControls::start);
        typeInto(form, TypingControls::typing, "less");
        click(form, TypingControls::exit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!openedScreen<TypingScreen>());
        QVERIFY(!road.menu.isVisible());
        // Nothing of the practice is left in the lesson folder, its temporary audio neither.
        QCOMPARE(road.test.folder.files(), QStringList{"newcon01.lsn"});
        QVERIFY(!road.test.pointer.isHidden());
        QCOMPARE(road.test.folder.settings.getSetting("typetimes", "40011"), QString());
    }
};

QTEST_MAIN(TestTypingScreen)
#include "test_typing_screen.moc"
