/*
 * Drives DictationScreen through PracticeFixture on small lesson files given as lists of sentences
 * per lesson, by clicking controls, typing keys and reading labels, settings and files. Dictation
 * adds shortcuts for the start button, the answer box and the lesson box. The tests cover which
 * keys the answer box accepts, the results shown after a lesson, pausing, choosing a lesson by
 * button or by Enter, and the replay pause slider with its stored setting. They also check that
 * going back lets go of the lesson file, and that a broken lesson file leaves only the back button
 * working.
 */
#include "practice/dictation_screen.h"
#include "support/open_files.h"
#include "support/practice_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSlider>

namespace {

// The dictation screen on a small lesson file.
struct Dictation : PracticeFixture<DictationScreen> {
    using PracticeFixture::PracticeFixture;
    void start() { click(form.get(), DictationControls::start); }
    void type(const QString& keys) { typeInto(form.get(), DictationControls::answer, keys); }
    QString answer() const {
        return control<QPlainTextEdit>(form.get(), DictationControls::answer)->toPlainText();
    }
    QString lessonBox() const { return control<QLineEdit>(form.get(), DictationControls::lessonBox)->text(); }
};

// A sentence of n letters "a"; "#" never matches any of them.
QString letters(int n) {
    // Twelve of these make one sentence whose every key matches, so a single "#" is exactly one
    // miss.
    return QString(n, u'a');
}

} // namespace

class TestDictationScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answerBoxShowsWhatWasAccepted() {
        // One lesson of two sentences, which the progress label counts once practice starts.
        Dictation screen(QList<QStringList>{{"Good day.", "Yes."}});
        DictationScreen* form = screen.open();
        QCOMPARE(screen.answer(), QString());
        screen.start();
        // Started, the box shows only the "_" marker, and it stays at the end of the accepted
        // text.
        QCOMPARE(screen.answer(), QString("_"));
        QCOMPARE(screen.label(DictationControls::progress),
                 QString("共练习第 1 句/本课共 2 句/练至本辑第 1 句/本辑共 2 句"));
        // The pointer is hidden during practice; going back shows it again.
        QVERIFY(screen.test.pointer.isHidden());
        screen.type("g");
        // A lowercase key is accepted for the sentence's capital and shown as the sentence has it.
        QCOMPARE(screen.answer(), QString("G_"));
        screen.type("O");
        QCOMPARE(screen.answer(), QString("G_"));
        screen.type("xyo");
        QCOMPARE(screen.answer(), QString("Goo_"));
        // The box takes no editing of its own: cursor keys, Delete and paste change nothing.
        QTest::keyClick(control(form, DictationControls::answer), Qt::Key_Left);
        QTest::keyClick(control(form, DictationControls::answer), Qt::Key_Delete);
        QTest::keyClick(control(form, DictationControls::answer), Qt::Key_V, Qt::ControlModifier);
        screen.type("d");
        QCOMPARE(screen.answer(), QString("Good_"));
    }

    // What the end of a lesson shows reaches the labels and the lesson box.
    void aFinishedLessonShowsItsResults() {
        // A second lesson exists, so finishing the first moves the lesson box on to lesson 2.
        Dictation screen(QList<QStringList>{{letters(12)}, {"Next."}});
        DictationScreen* form = screen.open();
        screen.start();
        // One miss among twelve letters ends the lesson with the score 80, which the test expects
        // in the score and lesson-record labels.
        screen.type("#" + letters(12));
        QCOMPARE(screen.label(DictationControls::score), QString("80"));
        QCOMPARE(screen.label(DictationControls::message), QString("好成绩,欢迎进入下一课学习!"));
        QVERIFY(control<QLabel>(form, DictationControls::message)->isVisible());
        QCOMPARE(screen.label(DictationControls::practiceCount), QString(" 1"));
        QCOMPARE(screen.label(DictationControls::lessonRecord), QString("80"));
        QCOMPARE(screen.lessonBox(), QString("2"));
    }

    void pauseButtonStopsAndContinues() {
        Dictation screen(QList<QStringList>{{"abc"}});
        DictationScreen* form = screen.open();
        screen.start();
        click(form, DictationControls::pause);
        // The replay timer is found by its object name; each click on pause flips it.
        QVERIFY(!control<ScreenTimer>(form, "replayTimer")->isEnabled());
        click(form, DictationControls::pause);
        QVERIFY(control<ScreenTimer>(form, "replayTimer")->isEnabled());
    }

    // The next-lesson button and Enter in the lesson box choose the lesson.
    void nextLessonAndEnterChooseTheLesson() {
        Dictation screen(numberedLessons({1, 1, 1}));
        // A stored record for lesson 2; it shows when lesson 2 is chosen, and lesson 1, which has
        // none, shows an empty label.
        screen.store("listenrecord", "40012", "70");
        DictationScreen* form = screen.open();
        click(form, DictationControls::nextLesson);
        QCOMPARE(screen.lessonBox(), QString("2"));
        QCOMPARE(screen.label(DictationControls::lessonRecord), QString("70"));
        control<QLineEdit>(form, DictationControls::lessonBox)->setText("1");
        // Enter chooses the typed lesson and readies its first sentence at once, so the answer box
        // shows the marker.
        typeInto(form, DictationControls::lessonBox, "\r");
        QCOMPARE(screen.label(DictationControls::lessonRecord), QString());
        QCOMPARE(screen.answer(), QString("_"));
    }

    void sliderSetsThePauseBetweenReplays_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("interval");
        // clang-format off
        QTest::newRow("no pause") << 0 << 2000;
        QTest::newRow("30 s") << 30 << 32000;
        // clang-format on
    }
    void sliderSetsThePauseBetweenReplays() {
        QFETCH(int, seconds);
        QFETCH(int, interval);
        Dictation screen(QList<QStringList>{{"abc"}});
        DictationScreen* form = screen.open();
        // The slider's value when no setting has been stored.
        QCOMPARE(control<QSlider>(form, DictationControls::pauseSlider)->value(), 6);
        screen.start();
        control<QSlider>(form, DictationControls::pauseSlider)->setValue(seconds);
        QCOMPARE(screen.setting("listenslider", "1"), QString::number(seconds));
        QCOMPARE(control<ScreenTimer>(form, "replayTimer")->interval(), interval);
        // Overwrites the stored value so the reopened screen must read 12 from the settings when
        // shown.
        screen.store("listenslider", "1", "12");
        DictationScreen reopened(screen.test.services);
        reopened.show();
        settle();
        QCOMPARE(control<QSlider>(&reopened, DictationControls::pauseSlider)->value(), 12);
    }

    // A refused number is selected, so that the next digits replace it, and its message goes once a lesson
    // is found.
    void refusedLessonNumberIsReplacedByTheNext() {
        Dictation screen(numberedLessons({1, 1}));
        DictationScreen* form = screen.open();
        auto* box = control<QLineEdit>(form, DictationControls::lessonBox);
        box->setText("");
        // Lesson 9 does not exist among two, so the number is refused and its message is shown.
        typeInto(form, DictationControls::lessonBox, "9\r");
        QVERIFY(control<QLabel>(form, DictationControls::message)->isVisible());
        QCOMPARE(box->selectedText(), QString("9"));
        // The typed "2" replaces the selected "9", and finding lesson 2 hides the message.
        typeInto(form, DictationControls::lessonBox, "2\r");
        QCOMPARE(screen.lessonBox(), QString("2"));
        QVERIFY(!control<QLabel>(form, DictationControls::message)->isVisible());
    }

    void backLetsGoOfTheFileAndShowsThePointer() {
        Dictation screen(QList<QStringList>{{"abc"}});
        DictationScreen* form = screen.open();
        screen.start();
        // While practising, the screen holds this lesson file open and has made the temporary
        // sound file beside it.
        const QString activeFile = screen.test.folder.filePath("myaway.lsn");
        QVERIFY(processHoldsOpen(activeFile));
        QVERIFY(screen.test.folder.exists("my_temp.mp3"));
        QSignalSpy back(form, &DictationScreen::returnToMenu);
        click(form, DictationControls::back);
        QCOMPARE(back.count(), 1);
        QVERIFY(!processHoldsOpen(activeFile));
        QVERIFY(!screen.test.folder.exists("my_temp.mp3"));
        QVERIFY(!screen.test.pointer.isHidden());
        QVERIFY(!control<ScreenTimer>(form, "replayTimer")->isEnabled());
    }

    void unopenableLessonFileLeavesOnlyBack() {
        TestServices test;
        // Contents that are no lesson file, so opening fails on show.
        test.folder.putFile("myaway.lsn", "not a lesson file at all");
        DictationScreen form(test.services);
        form.show();
        settle();
        QCOMPARE(labelText(&form, DictationControls::message), QString("课文文件已损坏，或者不是课文文件。"));
        // Start, next lesson, pause and typing are all tried; none of them plays anything on the
        // first player.
        click(&form, DictationControls::start);
        click(&form, DictationControls::nextLesson);
        click(&form, DictationControls::pause);
        typeInto(&form, DictationControls::answer, "a");
        QCOMPARE(test.players.log(0).calls.count("play"), 0);
        QSignalSpy back(&form, &DictationScreen::returnToMenu);
        click(&form, DictationControls::back);
        QCOMPARE(back.count(), 1);
        // The broken file leaves the lesson setting unwritten.
        QCOMPARE(test.folder.settings.getSetting("writelesson", "1"), QString());
    }
};

QTEST_MAIN(TestDictationScreen)
#include "test_dictation_screen.moc"
