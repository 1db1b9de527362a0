#include "history/history_store.h"
#include "platform/screen_timer.h"
#include "practice/dictation_screen.h"
#include "practice/follow_reading_screen.h"
#include "practice/follow_timing.h"
#include "practice/typing_screen.h"
#include "support/practice_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

enum class Screen { FollowReading, Typing, Dictation };

// Clicks the named controls with the mouse, as a learner does, and names the control holding the keyboard.
template <typename Form> QString focusAfterClicks(const QStringList& controls) {
    PracticeFixture<Form> screen(numberedLessons({2, 2}));
    Form* form = screen.open();
    if (!QTest::qWaitForWindowActive(form))
        return QStringLiteral("(the screen never became active)");
    for (const QString& name : controls)
        QTest::mouseClick(control(form, name.toLatin1().constData()), Qt::LeftButton);
    return form->focusWidget() ? form->focusWidget()->objectName() : QString();
}

// Whether a visible label or text box of the screen says that a lesson is missing.
bool refusalShown(const QWidget* form) {
    const QString refusal = QStringLiteral("没有第");
    for (const QLabel* label : form->findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(refusal))
            return true;
    for (const QPlainTextEdit* box : form->findChildren<QPlainTextEdit*>())
        if (box->isVisible() && box->toPlainText().contains(refusal))
            return true;
    return false;
}

// Opens the screen on a machine with or without a sound server, and answers whether it says that no sound
// can be played.
template <typename Form> bool toldNoSound(bool soundOutput) {
    PracticeFixture<Form> screen(numberedLessons({2}));
    screen.test.players.soundOutput = soundOutput;
    const Form* form = screen.open();
    const QString told = QStringLiteral("无法播放声音");
    for (const QLabel* label : form->template findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(told))
            return true;
    for (const QPlainTextEdit* box : form->template findChildren<QPlainTextEdit*>())
        if (box->isVisible() && box->toPlainText().contains(told))
            return true;
    return false;
}

// Starts the first lesson, then asks for a lesson the file does not hold: nothing of the former lesson stays
// on show, and every label, the refusal among them, lies whole inside the window. The refused number is
// selected, so that the next digit replaces it, and the refusal goes once a lesson is found.
template <typename Form>
void refuseLesson(const char* countSection, const char* startButton, const char* lessonBox,
                  const char* countLabel, const char* progressLabel) {
    PracticeFixture<Form> screen(numberedLessons({2, 2}));
    screen.store(countSection, "40011", "7");
    Form* form = screen.open();
    click(form, startButton);
    QCOMPARE(screen.label(countLabel), QString("7"));
    QVERIFY(!screen.label(progressLabel).isEmpty());
    auto* box = control<QLineEdit>(form, lessonBox);
    box->setText("9");
    typeInto(form, lessonBox, "\r");
    QCOMPARE(screen.label(countLabel), QString());
    QCOMPARE(screen.label(progressLabel), QString());
    for (const QLabel* label : form->template findChildren<QLabel*>())
        if (label->isVisible())
            QVERIFY2(form->rect().contains(label->geometry()), qPrintable(label->objectName()));
    QVERIFY(refusalShown(form));
    QCOMPARE(box->selectedText(), QString("9"));
    typeInto(form, lessonBox, "1\r");
    QCOMPARE(box->text(), QString("1"));
    QCOMPARE(screen.label(countLabel), QString("7"));
    QVERIFY(!refusalShown(form));
}

// Practises a lesson of two short sentences: the start button, then keys into the answer box, then time; the
// screen is closed as the learner leaves, and the learning record is read back.
template <typename Form>
QList<PracticeRecord> practise(const char* startButton, const char* answerBox, const QString& keys,
                               int waitMs) {
    PracticeFixture<Form> screen(QList<QStringList>{{"Hi.", "Go."}, {"Ok."}});
    Form* form = screen.open();
    click(form, startButton);
    if (answerBox)
        typeInto(form, answerBox, keys);
    screen.test.timers.advance(waitMs);
    form->close();
    return readHistory(screen.test.services.historyFile).runs;
}

// Practises a whole lesson of two sentences, and answers the settings file as it stood when the run was
// being committed to the learning record, and as it stands once the lesson has ended.
template <typename Form>
std::pair<QByteArray, QByteArray> settingsAtCommit(const char* startButton, const char* answerBox,
                                                   const QString& keys, int waitMs) {
    PracticeFixture<Form> screen(QList<QStringList>{{"Hi.", "Go."}, {"Ok."}});
    QByteArray atCommit;
    screen.test.services.historyStep = [&](const char*) {
        atCommit = settingsFileContent(screen.test.folder);
    };
    Form* form = screen.open();
    click(form, startButton);
    if (answerBox)
        typeInto(form, answerBox, keys);
    screen.test.timers.advance(waitMs);
    return {atCommit, settingsFileContent(screen.test.folder)};
}

QList<PracticeRecord> practise(Screen screen, const QString& keys, double followSentences) {
    // Follow-reading moves on by time alone, one advance interval a sentence.
    const int advance = followTiming(2000, true, 1, 1).advanceInterval;
    switch (screen) {
    case Screen::FollowReading:
        return practise<FollowReadingScreen>(FollowReadingControls::start, nullptr, {},
                                             int(followSentences * advance));
    case Screen::Typing:
        return practise<TypingScreen>(TypingControls::start, TypingControls::typing, keys, 0);
    case Screen::Dictation:
        return practise<DictationScreen>(DictationControls::start, DictationControls::answer, keys, 0);
    }
    return {};
}

PracticeKind kindOf(Screen screen) {
    switch (screen) {
    case Screen::FollowReading:
        return PracticeKind::FollowReading;
    case Screen::Typing:
        return PracticeKind::Typing;
    case Screen::Dictation:
        break;
    }
    return PracticeKind::Dictation;
}

} // namespace

Q_DECLARE_METATYPE(Screen)

class TestPracticeScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A button or slider that keeps the screen open never keeps the keyboard while a sentence is typed.
    void buttonsHandTheKeyboardBack_data() {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("focus");
        // clang-format off
        namespace Typing = TypingControls;
        QTest::newRow("typing: start")             << Screen::Typing << QStringList{Typing::start} << Typing::typing;
        QTest::newRow("typing: next lesson")       << Screen::Typing
                                                   << QStringList{Typing::start, Typing::nextLesson} << Typing::typing;
        QTest::newRow("typing: key sound, typing") << Screen::Typing
                                                   << QStringList{Typing::start, Typing::keySound} << Typing::typing;
        QTest::newRow("typing: key sound first")   << Screen::Typing << QStringList{Typing::keySound} << Typing::start;
        namespace Dictation = DictationControls;
        QTest::newRow("dictation: start")          << Screen::Dictation << QStringList{Dictation::start} << Dictation::answer;
        QTest::newRow("dictation: next lesson")    << Screen::Dictation
                                                   << QStringList{Dictation::start, Dictation::nextLesson} << Dictation::answer;
        QTest::newRow("dictation: pause")          << Screen::Dictation
                                                   << QStringList{Dictation::start, Dictation::pause} << Dictation::answer;
        QTest::newRow("dictation: continue")       << Screen::Dictation
                                                   << QStringList{Dictation::start, Dictation::pause, Dictation::pause} << Dictation::answer;
        QTest::newRow("dictation: pause slider")   << Screen::Dictation
                                                   << QStringList{Dictation::start, Dictation::pauseSlider} << Dictation::answer;
        namespace Follow = FollowReadingControls;
        QTest::newRow("follow-reading: start")       << Screen::FollowReading << QStringList{Follow::start} << Follow::start;
        QTest::newRow("follow-reading: next lesson") << Screen::FollowReading << QStringList{Follow::nextLesson} << Follow::start;
        // clang-format on
    }
    void buttonsHandTheKeyboardBack() {
        QFETCH(Screen, screen);
        QFETCH(QStringList, clicks);
        QFETCH(QString, focus);
        switch (screen) {
        case Screen::FollowReading:
            QCOMPARE(focusAfterClicks<FollowReadingScreen>(clicks), focus);
            break;
        case Screen::Typing:
            QCOMPARE(focusAfterClicks<TypingScreen>(clicks), focus);
            break;
        case Screen::Dictation:
            QCOMPARE(focusAfterClicks<DictationScreen>(clicks), focus);
            break;
        }
    }

    void refusedLessonLeavesNothingOfTheFormerOne_data() {
        QTest::addColumn<Screen>("screen");
        QTest::newRow("follow-reading") << Screen::FollowReading;
        QTest::newRow("typing") << Screen::Typing;
        QTest::newRow("dictation") << Screen::Dictation;
    }
    void refusedLessonLeavesNothingOfTheFormerOne() {
        QFETCH(Screen, screen);
        switch (screen) {
        case Screen::FollowReading:
            refuseLesson<FollowReadingScreen>(
                "readtimes", FollowReadingControls::start, FollowReadingControls::lessonBox,
                FollowReadingControls::practiceCount, FollowReadingControls::progress);
            break;
        case Screen::Typing:
            refuseLesson<TypingScreen>("typetimes", TypingControls::start, TypingControls::lessonBox,
                                       TypingControls::practiceCount, TypingControls::progress);
            break;
        case Screen::Dictation:
            refuseLesson<DictationScreen>("listentimes", DictationControls::start,
                                          DictationControls::lessonBox, DictationControls::practiceCount,
                                          DictationControls::progress);
            break;
        }
    }

    // Without a sound server nothing is heard: every screen says so as it opens, and only then.
    void noSoundIsTold_data() {
        QTest::addColumn<Screen>("screen");
        QTest::newRow("follow-reading") << Screen::FollowReading;
        QTest::newRow("typing") << Screen::Typing;
        QTest::newRow("dictation") << Screen::Dictation;
    }
    void noSoundIsTold() {
        QFETCH(Screen, screen);
        for (const bool soundOutput : {false, true}) {
            bool told = false;
            switch (screen) {
            case Screen::FollowReading:
                told = toldNoSound<FollowReadingScreen>(soundOutput);
                break;
            case Screen::Typing:
                told = toldNoSound<TypingScreen>(soundOutput);
                break;
            case Screen::Dictation:
                told = toldNoSound<DictationScreen>(soundOutput);
                break;
            }
            QCOMPARE(told, !soundOutput);
        }
    }

    // The dictation screen shows its messages in a label: however long, it is read whole. A number above 324
    // cannot be typed, but any text can be pasted with the box's menu.
    void dictationMessagesFitTheWindow_data() {
        QTest::addColumn<QString>("lesson");
        QTest::newRow("three digits") << "324";
        QTest::newRow("a pasted lesson text of any length") << QString(200, u'9');
    }
    void dictationMessagesFitTheWindow() {
        QFETCH(QString, lesson);
        PracticeFixture<DictationScreen> screen(numberedLessons({2, 2}));
        DictationScreen* form = screen.open();
        control<QLineEdit>(form, DictationControls::lessonBox)->setText(lesson);
        click(form, DictationControls::start);
        const auto* message = control<QLabel>(form, DictationControls::message);
        QVERIFY(message->text().contains(lesson));
        QVERIFY(message->isVisible());
        QVERIFY(form->rect().contains(message->geometry()));
        if (message->wordWrap())
            QVERIFY(message->height() >= message->heightForWidth(message->width()));
        else
            QVERIFY(message->width() >= message->sizeHint().width());
    }

    // After the key sound is switched on, the next Space is typed, never pressed on a button.
    void spaceAfterKeySoundIsTyped() {
        PracticeFixture<TypingScreen> screen(QList<QStringList>{{"A b."}});
        TypingScreen* form = screen.open();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::mouseClick(control(form, TypingControls::start), Qt::LeftButton);
        typeInto(form, TypingControls::typing, "a");
        QTest::mouseClick(control(form, TypingControls::keySound), Qt::LeftButton);
        QTest::keyClick(form->focusWidget(), Qt::Key_Space, Qt::NoModifier);
        QTest::keyClick(form->focusWidget(), Qt::Key_B, Qt::NoModifier);
        QVERIFY(form->isVisible());
        QCOMPARE(control<QPlainTextEdit>(form, TypingControls::typing)->toPlainText(), QString("A b_"));
    }

    // Every lesson practised reaches the learning record: whole, or as far as the learner got when a sentence
    // or more was done; a run left in its first sentence is not a run.
    void runsReachTheLearningRecord_data() {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("followSentences");
        QTest::addColumn<int>("runs");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("sentences");
        QTest::addColumn<int>("wrongKeys");
        QTest::addColumn<QString>("missedWords");
        // clang-format off
        QTest::newRow("typing: whole lesson")       << Screen::Typing << "xhi.go." << 0.0 << 1 << true  << 2 << 1 << "";
        QTest::newRow("typing: left after one")     << Screen::Typing << "hi.g"    << 0.0 << 1 << false << 1 << 0 << "";
        QTest::newRow("typing: left in the first")  << Screen::Typing << "h"       << 0.0 << 0 << false << 0 << 0 << "";
        QTest::newRow("dictation: whole lesson")    << Screen::Dictation << "xhi.gqo." << 0.0 << 1 << true  << 2 << 2 << "Hi Go";
        QTest::newRow("dictation: left after one")  << Screen::Dictation << "hi."      << 0.0 << 1 << false << 1 << 0 << "";
        QTest::newRow("dictation: left in the first") << Screen::Dictation << ""       << 0.0 << 0 << false << 0 << 0 << "";
        QTest::newRow("follow-reading: whole lesson")   << Screen::FollowReading << "" << 2.5 << 1 << true  << 2 << 0 << "";
        QTest::newRow("follow-reading: left after one") << Screen::FollowReading << "" << 1.5 << 1 << false << 1 << 0 << "";
        QTest::newRow("follow-reading: left in the first") << Screen::FollowReading << "" << 0.5 << 0 << false << 0 << 0 << "";
        // clang-format on
    }
    void runsReachTheLearningRecord() {
        QFETCH(Screen, screen);
        QFETCH(QString, keys);
        QFETCH(double, followSentences);
        QFETCH(int, runs);
        QFETCH(bool, finished);
        QFETCH(int, sentences);
        QFETCH(int, wrongKeys);
        QFETCH(QString, missedWords);
        const QList<PracticeRecord> records = practise(screen, keys, followSentences);
        QCOMPARE(records.size(), runs);
        if (runs == 0)
            return;
        const PracticeRecord& run = records.first();
        QCOMPARE(run.screen, kindOf(screen));
        QCOMPARE(run.seriesCode, QString("4001"));
        QCOMPARE(run.lesson, 1);
        QCOMPARE(run.finished, finished);
        QCOMPARE(run.sentencesDone, sentences);
        QCOMPARE(run.wrongKeys, wrongKeys);
        QStringList words;
        for (const WordMiss& miss : run.wordMisses)
            words << miss.word;
        QCOMPARE(words.join(u' '), missedWords);
    }

    // Everything the learner relies on is on disk before the finished run is committed to the learning
    // record, and nothing after: a kill between the two loses the record of a run, never its progress.
    void progressIsSavedBeforeTheRunIsRecorded_data() {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("countSection");
        QTest::newRow("follow-reading") << Screen::FollowReading << "readtimes";
        QTest::newRow("typing") << Screen::Typing << "typetimes";
        QTest::newRow("dictation") << Screen::Dictation << "listentimes";
    }
    void progressIsSavedBeforeTheRunIsRecorded() {
        QFETCH(Screen, screen);
        QFETCH(QString, countSection);
        std::pair<QByteArray, QByteArray> settings;
        switch (screen) {
        case Screen::FollowReading:
            settings = settingsAtCommit<FollowReadingScreen>(
                FollowReadingControls::start, nullptr, {},
                int(2.5 * followTiming(2000, true, 1, 1).advanceInterval));
            break;
        case Screen::Typing:
            settings =
                settingsAtCommit<TypingScreen>(TypingControls::start, TypingControls::typing, "hi.go.", 0);
            break;
        case Screen::Dictation:
            settings = settingsAtCommit<DictationScreen>(DictationControls::start, DictationControls::answer,
                                                         "hi.go.", 0);
            break;
        }
        const auto& [atCommit, afterwards] = settings;
        QVERIFY2(atCommit.contains("[" + countSection.toLatin1() + "]"), atCommit.constData());
        QCOMPARE(atCommit, afterwards);
    }

    // A running dictation goes on taking keys while paused.
    void typingGoesOnWhileDictationIsPaused() {
        PracticeFixture<DictationScreen> screen(QList<QStringList>{{"Ab."}});
        DictationScreen* form = screen.open();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::mouseClick(control(form, DictationControls::start), Qt::LeftButton);
        QTest::mouseClick(control(form, DictationControls::pause), Qt::LeftButton);
        QTest::keyClick(form->focusWidget(), Qt::Key_A, Qt::NoModifier);
        QTest::keyClick(form->focusWidget(), Qt::Key_Space, Qt::NoModifier);
        QCOMPARE(control<QPlainTextEdit>(form, DictationControls::answer)->toPlainText(), QString("A_"));
        QVERIFY(!control<ScreenTimer>(form, "replayTimer")->isEnabled());
    }
};

QTEST_MAIN(TestPracticeScreens)
#include "test_practice_screens.moc"
