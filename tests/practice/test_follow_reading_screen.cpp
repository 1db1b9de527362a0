/*
 * Qt Test cases that drive the follow-reading practice screen through fixtures supplying a lesson
 * file, stored settings, fake audio players, a microphone, a scorer, hand-advanced timers and a
 * pointer. Each case opens the screen, works its controls by their FollowReadingControls names,
 * and checks the boxes, labels, player call logs, stored settings and whether the lesson file is
 * held open. Time moves only when a case advances the timers, so each drill phase happens at a
 * known point. The last case goes through the menu fixture to check that leaving hands control
 * back to the menu and cleans up.
 */
#include "practice/follow_reading_screen.h"
#include "support/menu_fixture.h"
#include "support/open_files.h"
#include "support/practice_fixture.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>

namespace {

// The follow-reading screen on a small lesson file.
struct FollowReading : PracticeFixture<FollowReadingScreen> {
    using PracticeFixture::PracticeFixture;
    // Reads what the learner sees in the sentence box, so any notice appended to the sentence is
    // part of the comparison.
    QString sentence() const {
        return control<QPlainTextEdit>(form.get(), FollowReadingControls::sentence)->toPlainText();
    }
    // Sets the text directly, with no key events, unlike typeInto, which goes through the box's
    // key filtering.
    void setBox(const char* name, const QString& text) {
        control<QLineEdit>(form.get(), name)->setText(text);
    }
};

} // namespace

class TestFollowReadingScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What the session restores and plays reaches the boxes and labels, and the buttons reach the session.
    void storedChoicesAndTheLessonReachTheControls() {
        // Three lessons of 2, 3 and 2 sentences, which gives the "(1-3)" range and the collection
        // total of 7 checked below.
        FollowReading screen(numberedLessons({2, 3, 2}));
        // The three lesson-section values land in lessonBox, readTimes and followTimes. The
        // readtimes value keeps its leading space in the practice-count label.
        screen.store("listenlesson", "4001", "2");
        screen.store("readlesson", "4001", "3");
        screen.store("followlesson", "4001", "2");
        screen.store("readtimes", "40012", " 6");
        FollowReadingScreen* form = screen.open();
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::lessonBox)->text(), QString("2"));
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::readTimes)->text(), QString("3"));
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::followTimes)->text(), QString("2"));
        QCOMPARE(labelText(form, FollowReadingControls::lessonRange), QString("(1-3)"));
        QCOMPARE(labelText(form, FollowReadingControls::practiceCount), QString(" 6"));
        QCOMPARE(labelText(form, FollowReadingControls::startTime), QString("09:30:15"));
        click(form, FollowReadingControls::start);
        QCOMPARE(screen.sentence(), QString("Lesson 2 sentence 1."));
        // Lesson 2 is the second lesson, so its first sentence is sentence 3 of the collection (2
        // from lesson 1, plus 1). The collection total is 2 + 3 + 2 = 7.
        QCOMPARE(labelText(form, FollowReadingControls::progress),
                 QString("共练习第 1 句/本课共 3 句/练至本辑第 3 句/本辑共 7 句"));
        // Moves the box from 2 to 3 and shows that lesson's first sentence.
        click(form, FollowReadingControls::nextLesson);
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::lessonBox)->text(), QString("3"));
        QCOMPARE(screen.sentence(), QString("Lesson 3 sentence 1."));
    }

    // The meter, the words heard and 回放 with its keys: R plays the learner back between drills, the arrows
    // go through the repeated sentences, and a box being typed in keeps its keys.
    void theListeningReachesTheControls() {
        FollowReading screen(numberedLessons({2}));
        // Without this the screen runs unscored, as in withoutAMicrophoneTheLineSaysSo.
        screen.test.players.microphoneAvailable = true;
        FollowReadingScreen* form = screen.open();
        auto* meter = control<QProgressBar>(form, FollowReadingControls::voiceLevel);
        auto* words = control<QLabel>(form, FollowReadingControls::wordsHeard);
        auto* ownVoice = control<QAbstractButton>(form, FollowReadingControls::ownVoice);
        QCOMPARE(meter->accessibleName(), QString("跟读音量"));
        QCOMPARE(words->accessibleName(), QString("听到的词"));
        // Playing back one's own voice stays disabled until a drill has recorded the learner.
        QVERIFY(!ownVoice->isEnabled());
        click(form, FollowReadingControls::start);
        screen.test.timers.advance(3000);
        // 1600 samples at 16384, half of the 16-bit full scale of 32768.
        screen.test.players.microphone()->hear(std::vector<qint16>(1600, 16384));
        // Half of full scale is 6 dB below it: near the top of a meter of 60 dB.
        QCOMPARE(meter->value(), 90);
        // After 400 ms with no new samples the learner counts as stopped, and the scorer's answer
        // is then taken: 50% heard, with "sentence" missed.
        screen.test.timers.advance(400);
        // Judged as soon as the learner stopped, shown while the pause runs.
        screen.test.players.scorer.answer(50, {"sentence"});
        QVERIFY(words->isVisible());
        // Missed words are underlined in colour in the visible text. The accessible description
        // names the heard and missed words in plain text.
        QVERIFY(words->text().contains("<u style='color:#FFD75E'>sentence</u>"));
        QVERIFY(words->text().endsWith("听到 50%"));
        QCOMPARE(words->accessibleDescription(), QString("听到 50%：Lesson；没听到：sentence"));
        screen.test.timers.advance(1800);
        QCOMPARE(meter->value(), 0);
        // The player count stays at 1, so R creates no playback player at this point.
        QTest::keyClick(form, Qt::Key_R);
        QCOMPARE(screen.test.players.playerCount(), 1);

        screen.test.timers.advance(3000);
        // A near-silent recording, which the scorer answers with no result. The whole second
        // sentence is then reported as not heard clearly.
        screen.test.players.microphone()->hear(std::vector<qint16>(1600, 99));
        screen.test.timers.advance(2200);
        screen.test.players.scorer.answer(std::nullopt);
        QCOMPARE(words->accessibleDescription(), QString("没听清：Lesson 1 sentence 2."));
        QVERIFY(ownVoice->isEnabled());
        // R now creates a second player and plays it once. The line tells the learner that the
        // original plays first and their own reading second.
        QTest::keyClick(form, Qt::Key_R);
        QCOMPARE(screen.test.players.playerCount(), 2);
        QCOMPARE(screen.test.players.log(1).calls.count("play"), 1);
        QCOMPARE(words->accessibleDescription(), QString("回放第 1 句：先放原声，再放你的跟读"));
        // Going back to sentence 1 brings back its earlier verdict, so each repeated sentence
        // keeps its own result.
        QTest::keyClick(form, Qt::Key_Left);
        QCOMPARE(screen.sentence(), QString("Lesson 1 sentence 1."));
        QCOMPARE(words->accessibleDescription(), QString("听到 50%：Lesson；没听到：sentence"));
        // The button replays through the same second player, taking its play count to 2.
        click(form, FollowReadingControls::ownVoice);
        QCOMPARE(screen.test.players.log(1).calls.count("play"), 2);
        // With focus in a box, R and Right go to the box instead: no extra play and no sentence
        // change.
        control<QLineEdit>(form, FollowReadingControls::lessonBox)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(screen.test.players.log(1).calls.count("play"), 2);
        QCOMPARE(screen.sentence(), QString("Lesson 1 sentence 1."));
    }

    void withoutAMicrophoneTheLineSaysSo() {
        FollowReading screen(numberedLessons({1}));
        FollowReadingScreen* form = screen.open();
        click(form, FollowReadingControls::start);
        // With no microphone the notice fills both the visible text and the accessible
        // description.
        QCOMPARE(labelText(form, FollowReadingControls::wordsHeard),
                 QString("听不到你的声音（没有可用的麦克风），跟读照常进行，但不会评分。"));
        QCOMPARE(control<QLabel>(form, FollowReadingControls::wordsHeard)->accessibleDescription(),
                 QString("听不到你的声音（没有可用的麦克风），跟读照常进行，但不会评分。"));
    }

    void tooLongSentenceIsShownCutWithANotice() {
        // One lesson holding a single sentence of 10000 characters.
        FollowReading screen(QList<QStringList>{{"A" + QString(9999, u'x')}});
        FollowReadingScreen* form = screen.open();
        click(form, FollowReadingControls::start);
        // Cut to the first 2000 characters, with the notice on a new line. The cut sentence is
        // still played once.
        QCOMPARE(screen.sentence(), "A" + QString(1999, u'x') + "\n（这个句子太长，只练习前 2000 个字符。）");
        QCOMPARE(screen.plays(), 1);
    }

    void boxesFilterTheirKeys() {
        FollowReading screen(numberedLessons({2}));
        FollowReadingScreen* form = screen.open();
        // Emptied first, so the typed keys are not added to the box's stored value.
        screen.setBox(FollowReadingControls::lessonBox, "");
        // The letter is dropped and the box keeps two digits, so the 5 is refused.
        typeInto(form, FollowReadingControls::lessonBox, "3x25");
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::lessonBox)->text(), QString("32"));
        // The box does not end up holding 0: afterward it reads 1.
        typeInto(form, FollowReadingControls::followTimes, "0");
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::followTimes)->text(), QString("1"));
        typeInto(form, FollowReadingControls::followTimes, "\b7\r");
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::followTimes)->text(), QString("7"));
        // 朗读遍数 takes one digit from 1: a sentence is always heard.
        typeInto(form, FollowReadingControls::readTimes, "x");
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::readTimes)->text(), QString("1"));
        // Backspace empties the box, and the 0 is refused, leaving it empty.
        typeInto(form, FollowReadingControls::readTimes, "\b0");
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::readTimes)->text(), QString());
        typeInto(form, FollowReadingControls::readTimes, "3");
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::readTimes)->text(), QString("3"));
    }

    void unopenableLessonFileLeavesOnlyClose() {
        // Built without PracticeFixture so that the lesson file can hold text that is not a
        // lesson.
        TestServices test;
        test.folder.putFile("myaway.lsn", "this is no lesson file");
        test.folder.settings.saveSetting("readlesson", "", "4");
        FollowReadingScreen form(test.services);
        form.show();
        settle();
        QCOMPARE(control<QPlainTextEdit>(&form, FollowReadingControls::sentence)->toPlainText(),
                 QString("课文文件已损坏，或者不是课文文件。"));
        // Start, next lesson and Enter in the lesson box must all do nothing: player 0 records no
        // play call.
        click(&form, FollowReadingControls::start);
        click(&form, FollowReadingControls::nextLesson);
        typeInto(&form, FollowReadingControls::lessonBox, "\r");
        QCOMPARE(test.players.log(0).calls.count("play"), 0);
        // Back still works, and the stored readlesson value is left as it was.
        QSignalSpy back(&form, &FollowReadingScreen::returnToMenu);
        click(&form, FollowReadingControls::back);
        QCOMPARE(back.count(), 1);
        QCOMPARE(test.folder.settings.getSetting("readlesson", ""), QString("4"));
    }

    void laterActivationsSetNothingUp() {
        FollowReading screen(numberedLessons({2, 2}));
        FollowReadingScreen* form = screen.open();
        screen.setBox(FollowReadingControls::lessonBox, "2");
        screen.setBox(FollowReadingControls::readTimes, "5");
        // A later activation must not reload the boxes from settings: values set after opening
        // survive it.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(form, &activate);
        settle();
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::lessonBox)->text(), QString("2"));
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::readTimes)->text(), QString("5"));
    }

    void pointerShowsOverTheSentenceBox() {
        FollowReading screen(numberedLessons({2}));
        FollowReadingScreen* form = screen.open();
        click(form, FollowReadingControls::start);
        // Starting a drill hides the pointer, and a mouse move over the sentence viewport shows it
        // again.
        QVERIFY(screen.test.pointer.isHidden());
        QWidget* viewport = control<QPlainTextEdit>(form, FollowReadingControls::sentence)->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QVERIFY(!screen.test.pointer.isHidden());
    }

    void closingByTheWindowSystemLeavesLikeTheCloseButton() {
        FollowReading screen(numberedLessons({2}));
        FollowReadingScreen* form = screen.open();
        screen.setBox(FollowReadingControls::readTimes, "4");
        click(form, FollowReadingControls::start);
        QSignalSpy back(form, &FollowReadingScreen::returnToMenu);
        // A window-system close emits returnToMenu once, saves the readTimes box under "4001" and
        // releases the lesson file.
        QCloseEvent closing;
        QApplication::sendEvent(form, &closing);
        QCOMPARE(back.count(), 1);
        QCOMPARE(screen.setting("readlesson", "4001"), QString("4"));
        QVERIFY(!processHoldsOpen(screen.test.folder.filePath("myaway.lsn")));
        // A second close after leaving must not emit returnToMenu again.
        form->close();
        QCOMPARE(back.count(), 1);
    }

    void closeSavesTheCountsAndReleasesTheFileForTheMenu() {
        // Six lessons, opened through the real menu entry "Image6" and not directly.
        MenuFixture road(numberedLessons({2, 2, 2, 2, 2, 2}));
        QVERIFY(road.showMenu());
        auto* form = road.open<FollowReadingScreen>("Image6");
        QVERIFY(form);
        QVERIFY(!road.menu.isVisible());
        click(form, FollowReadingControls::start);
        control<QLineEdit>(form, FollowReadingControls::readTimes)->setText("2");
        control<QLineEdit>(form, FollowReadingControls::followTimes)->setText("3");
        const QString activeFile = road.test.folder.filePath("myaway.lsn");
        // The lesson file stays open while the screen is practising.
        QVERIFY(processHoldsOpen(activeFile));
        click(form, FollowReadingControls::back);
        // Let go of before the menu's entry steps rename the file.
        QVERIFY(!processHoldsOpen(activeFile));
        QVERIFY(road.entrySteps.wait(2000));
        QVERIFY(road.menu.isVisible());
        QVERIFY(!road.test.pointer.isHidden());
        QCOMPARE(road.test.folder.settings.getSetting("readlesson", "4001"), QString("2"));
        QCOMPARE(road.test.folder.settings.getSetting("followlesson", "4001"), QString("3"));
        // The sentence's temporary audio goes with the screen.
        QCOMPARE(road.test.folder.files(), QStringList{"myaway.lsn"});
        QCOMPARE(road.test.folder.settings.getSetting("reccnt", "1"), QString("66"));
        // The first player's last two calls are stop then close, in that order.
        QCOMPARE(road.test.players.log(0).calls.mid(road.test.players.log(0).calls.size() - 2),
                 (QStringList{"stop", "close"}));
        // Runs the pending deferred deletions, after which the first player object no longer
        // exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!road.test.players.player(0));
    }
};

QTEST_MAIN(TestFollowReadingScreen)
#include "test_follow_reading_screen.moc"
