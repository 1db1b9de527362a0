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
    return QString(n, u'a');
}

} // namespace

class TestDictationScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answerBoxShowsWhatWasAccepted() {
        Dictation screen(QList<QStringList>{{"Good day.", "Yes."}});
        DictationScreen* form = screen.open();
        QCOMPARE(screen.answer(), QString());
        screen.start();
        QCOMPARE(screen.answer(), QString("_"));
        QCOMPARE(screen.label(DictationControls::progress),
                 QString("共练习第 1 句/本课共 2 句/练至本辑第 1 句/本辑共 2 句"));
        QVERIFY(screen.test.pointer.isHidden());
        screen.type("g");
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

    void lessonScoresAndVerdicts_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("verdict");
        // clang-format off
        QTest::newRow("60") << 9 << 2 << "60" << "成绩不佳,应该先练练打字。";
        QTest::newRow("80") << 12 << 1 << "80" << "好成绩,欢迎进入下一课学习!";
        // clang-format on
    }
    void lessonScoresAndVerdicts() {
        QFETCH(int, right);
        QFETCH(int, wrong);
        QFETCH(QString, score);
        QFETCH(QString, verdict);
        Dictation screen(QList<QStringList>{{letters(right)}, {"Next."}});
        DictationScreen* form = screen.open();
        screen.start();
        screen.type(QString(wrong, u'#') + letters(right));
        QCOMPARE(screen.label(DictationControls::score), score);
        QCOMPARE(screen.label(DictationControls::message), verdict);
        QVERIFY(control<QLabel>(form, DictationControls::message)->isVisible());
        QCOMPARE(screen.setting("listenrecord", "40011"), score);
        QCOMPARE(screen.lessonBox(), QString("2"));
        QVERIFY(!screen.test.pointer.isHidden());
        QVERIFY(!control<ScreenTimer>(form, "replayTimer")->isEnabled());
    }

    void totalsRunOnOverTheVisit() {
        Dictation screen(QList<QStringList>{{"ab"}, {"cd"}});
        screen.open();
        screen.start();
        screen.type("#ab");
        QCOMPARE(screen.label(DictationControls::score), QString("40"));
        screen.start();
        screen.type("cd");
        // A perfect second lesson still counts the first one's wrong key.
        QCOMPARE(screen.label(DictationControls::score), QString("57"));
    }

    void resumeLessonFollowsTheScore_data() {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("resumeAt");
        QTest::addColumn<QString>("box");
        // clang-format off
        QTest::newRow("lesson 3 with 85") << "3" << 17 << " 4" << "4";
        QTest::newRow("lesson 3 with 70") << "3" << 7 << " 3" << "4";
        QTest::newRow("lesson 3 with 95") << "3" << 57 << " 3" << "4";
        QTest::newRow("last lesson with 85") << "5" << 17 << "1" << "1";
        QTest::newRow("last lesson with 70") << "5" << 7 << " 5" << "1";
        // clang-format on
    }
    void resumeLessonFollowsTheScore() {
        QFETCH(QString, lesson);
        QFETCH(int, right);
        QFETCH(QString, resumeAt);
        QFETCH(QString, box);
        QList<QStringList> lessons = numberedLessons({1, 1, 1, 1, 1});
        lessons[lesson.toInt() - 1] = QStringList{letters(right)};
        Dictation screen(lessons);
        screen.store("writelesson", "1", lesson);
        screen.open();
        screen.start();
        screen.type("#" + letters(right));
        QCOMPARE(screen.setting("writelesson", "1"), resumeAt);
        QCOMPARE(screen.lessonBox(), box);
    }

    // The lesson just finished shows its new count and best score at once, not only when it is found again.
    void finishedLessonShowsItsCountAndRecordAtOnce() {
        Dictation screen(QList<QStringList>{{"ab"}, {"cd"}});
        screen.open();
        QCOMPARE(screen.label(DictationControls::practiceCount), QString());
        QCOMPARE(screen.label(DictationControls::lessonRecord), QString());
        screen.start();
        screen.type("ab");
        QCOMPARE(screen.setting("listentimes", "40011"), QString(" 1"));
        QCOMPARE(screen.label(DictationControls::practiceCount), QString(" 1"));
        QCOMPARE(screen.label(DictationControls::lessonRecord), QString("100"));
        // The next lesson, never practised, shows nothing of its own.
        screen.start();
        QCOMPARE(screen.lessonBox(), QString("2"));
        QCOMPARE(screen.label(DictationControls::practiceCount), QString());
        QCOMPARE(screen.label(DictationControls::lessonRecord), QString());
    }

    void replaysAreFreeTwiceThenCostPoints() {
        Dictation screen(QList<QStringList>{{"abc", "de"}, {"fg"}});
        DictationScreen* form = screen.open();
        control<QSlider>(form, DictationControls::pauseSlider)->setValue(1);
        screen.start();
        QCOMPARE(control<ScreenTimer>(form, "replayTimer")->interval(), 3000);
        screen.test.timers.advance(3 * 3000);
        QCOMPARE(screen.plays(), 4);
        // Starting again does not give the sentence its free replays back.
        screen.start();
        screen.test.timers.advance(3000);
        screen.type("abcde");
        // Lesson 1 had 5 right keys and two paid replays; lesson 2 adds 2 right keys: 7 / (7 + 6).
        screen.start();
        screen.type("fg");
        QCOMPARE(screen.label(DictationControls::score), QString("53"));
    }

    void pauseStopsAndContinueReplaysAtOnce() {
        Dictation screen(QList<QStringList>{{"abc"}});
        DictationScreen* form = screen.open();
        screen.start();
        click(form, DictationControls::pause);
        QVERIFY(!control<ScreenTimer>(form, "replayTimer")->isEnabled());
        QCOMPARE(screen.player().calls.mid(screen.player().calls.size() - 2), (QStringList{"stop", "close"}));
        screen.test.timers.advance(60000);
        QCOMPARE(screen.plays(), 1);
        screen.type("a");
        QCOMPARE(screen.answer(), QString("a_"));
        click(form, DictationControls::pause);
        QVERIFY(control<ScreenTimer>(form, "replayTimer")->isEnabled());
        QCOMPARE(screen.plays(), 2);
    }

    void keysAfterTheLessonAreIgnored() {
        Dictation screen(QList<QStringList>{{"ab"}, {"cd"}});
        screen.open();
        screen.start();
        screen.type("ab");
        screen.type("###ab");
        QCOMPARE(screen.setting("listentimes", "40011"), QString(" 1"));
        QCOMPARE(screen.setting("writelesson", "1"), QString(" 1"));
        QCOMPARE(screen.label(DictationControls::score), QString("100"));
        QCOMPARE(screen.lessonBox(), QString("2"));
    }

    // Learners' settings hold the keys an older version formed from the stored " 3".
    void reopeningReadsTheKeysOfTheStoredLesson() {
        Dictation screen(numberedLessons({1, 1, 1, 1}));
        screen.store("writelesson", "1", " 3");
        screen.store("listenrecord", "4001 3", "70");
        screen.store("listentimes", "4001 3", " 2");
        screen.open();
        QCOMPARE(screen.lessonBox(), QString(" 3"));
        QCOMPARE(screen.label(DictationControls::lessonRecord), QString("70"));
        QCOMPARE(screen.label(DictationControls::practiceCount), QString(" 2"));
    }

    // 本课历史记录 belongs to the lesson being practised, however the learner moves to it.
    void recordFollowsTheLesson() {
        Dictation screen(numberedLessons({1, 1, 1}));
        screen.store("listenrecord", "40011", "90");
        screen.store("listenrecord", "40012", "70");
        DictationScreen* form = screen.open();
        QCOMPARE(screen.label(DictationControls::lessonRecord), QString("90"));
        click(form, DictationControls::nextLesson);
        QCOMPARE(screen.label(DictationControls::lessonRecord), QString("70"));
        click(form, DictationControls::nextLesson);
        QCOMPARE(screen.label(DictationControls::lessonRecord), QString());
        control<QLineEdit>(form, DictationControls::lessonBox)->setText("1");
        typeInto(form, DictationControls::lessonBox, "\r");
        QCOMPARE(screen.label(DictationControls::lessonRecord), QString("90"));
    }

    void resumeLessonIsOneValueForAllSeries() {
        Dictation screen(numberedLessons({1, 1, 1}), true, "1001");
        screen.store("writelesson", "1", "2");
        screen.open();
        QCOMPARE(screen.lessonBox(), QString("2"));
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
        QCOMPARE(control<QSlider>(form, DictationControls::pauseSlider)->value(), 6);
        screen.start();
        control<QSlider>(form, DictationControls::pauseSlider)->setValue(seconds);
        QCOMPARE(screen.setting("listenslider", "1"), QString::number(seconds));
        QCOMPARE(control<ScreenTimer>(form, "replayTimer")->interval(), interval);
        screen.store("listenslider", "1", "12");
        DictationScreen reopened(screen.test.services);
        reopened.show();
        settle();
        QCOMPARE(control<QSlider>(&reopened, DictationControls::pauseSlider)->value(), 12);
    }

    // The stored lesson is shared by every series: one this series does not have is no refusal.
    void storedLessonMissingInTheSeriesOpensItsFirstLesson() {
        Dictation screen(numberedLessons({1}), true, "1001");
        screen.store("writelesson", "1", "3");
        DictationScreen* form = screen.open();
        QCOMPARE(screen.lessonBox(), QString("1"));
        QVERIFY(!control<QLabel>(form, DictationControls::message)->isVisible());
        screen.start();
        QCOMPARE(screen.plays(), 1);
        QCOMPARE(screen.answer(), QString("_"));
    }

    // A refused number is selected, so that the next digits replace it, and its message goes once a lesson
    // is found.
    void refusedLessonNumberIsReplacedByTheNext() {
        Dictation screen(numberedLessons({1, 1}));
        DictationScreen* form = screen.open();
        auto* box = control<QLineEdit>(form, DictationControls::lessonBox);
        box->setText("");
        typeInto(form, DictationControls::lessonBox, "9\r");
        QVERIFY(screen.label(DictationControls::message).contains("本辑课文从第 1 课到第 2 课"));
        QVERIFY(control<QLabel>(form, DictationControls::message)->isVisible());
        QCOMPARE(box->selectedText(), QString("9"));
        screen.start();
        QCOMPARE(screen.plays(), 0);
        screen.type("a");
        QCOMPARE(screen.answer(), QString());
        typeInto(form, DictationControls::lessonBox, "2\r");
        QCOMPARE(screen.lessonBox(), QString("2"));
        QVERIFY(!control<QLabel>(form, DictationControls::message)->isVisible());
        QCOMPARE(screen.answer(), QString("_"));
        QCOMPARE(screen.plays(), 1);
    }

    void backLetsGoOfTheFileAndShowsThePointer() {
        Dictation screen(QList<QStringList>{{"abc"}});
        DictationScreen* form = screen.open();
        screen.start();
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
        test.folder.putFile("myaway.lsn", "not a lesson file at all");
        DictationScreen form(test.services);
        form.show();
        settle();
        QCOMPARE(labelText(&form, DictationControls::message), QString("课文文件已损坏，或者不是课文文件。"));
        click(&form, DictationControls::start);
        click(&form, DictationControls::nextLesson);
        click(&form, DictationControls::pause);
        typeInto(&form, DictationControls::answer, "a");
        QCOMPARE(test.players.log(0).calls.count("play"), 0);
        QSignalSpy back(&form, &DictationScreen::returnToMenu);
        click(&form, DictationControls::back);
        QCOMPARE(back.count(), 1);
        QCOMPARE(test.folder.settings.getSetting("writelesson", "1"), QString());
    }
};

QTEST_MAIN(TestDictationScreen)
#include "test_dictation_screen.moc"
