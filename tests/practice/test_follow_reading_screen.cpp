#include "practice/follow_reading_screen.h"
#include "support/menu_fixture.h"
#include "support/open_files.h"
#include "support/practice_fixture.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace {

// The follow-reading screen on a small lesson file.
struct FollowReading : PracticeFixture<FollowReadingScreen> {
    using PracticeFixture::PracticeFixture;
    QString sentence() const {
        return control<QPlainTextEdit>(form.get(), FollowReadingControls::sentence)->toPlainText();
    }
    void setBox(const char* name, const QString& text) {
        control<QLineEdit>(form.get(), name)->setText(text);
    }
};

} // namespace

class TestFollowReadingScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void setUpRestoresTheStoredChoices() {
        FollowReading screen(numberedLessons({2, 3, 2}));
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
        QCOMPARE(screen.sentence(), QString());
        QCOMPARE(screen.plays(), 0);
    }

    void timingDecidesWhenTheSentenceIsHeard_data() {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("follow");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("advance");
        // clang-format off
        QTest::newRow("3/2/2000") << "3" << "2" << qint64(2000) << 7800 << 23400;
        // Fewer plays than one would never move on: the sentence is heard once.
        QTest::newRow("read abc") << "abc" << "1" << qint64(2000) << 5200 << 5200;
        QTest::newRow("read 0, follow 9") << "0" << "9" << qint64(2000) << 26000 << 26000;
        QTest::newRow("read empty") << "" << "1" << qint64(2000) << 5200 << 5200;
        // clang-format on
    }
    void timingDecidesWhenTheSentenceIsHeard() {
        QFETCH(QString, read);
        QFETCH(QString, follow);
        QFETCH(qint64, length);
        QFETCH(int, repeat);
        QFETCH(int, advance);
        FollowReading screen(numberedLessons({2, 2}));
        screen.test.players.lengths().defaultLength = length;
        FollowReadingScreen* form = screen.open();
        screen.setBox(FollowReadingControls::readTimes, read);
        screen.setBox(FollowReadingControls::followTimes, follow);
        click(form, FollowReadingControls::start);
        QCOMPARE(screen.plays(), 1);
        QCOMPARE(screen.playing(), fixtureSound(1, 1));
        QVERIFY(screen.test.pointer.isHidden());
        // Heard again at every repeat interval until the advance interval moves on.
        const int heardBeforeAdvance = advance / repeat;
        for (int playing = 2; playing <= heardBeforeAdvance; ++playing) {
            screen.test.timers.advance(repeat);
            QCOMPARE(screen.plays(), playing);
            QCOMPARE(screen.playing(), fixtureSound(1, 1));
        }
        screen.test.timers.advance(advance - (heardBeforeAdvance - 1) * repeat);
        QCOMPARE(screen.playing(), fixtureSound(1, 2));
        QCOMPARE(screen.sentence(), QString("Lesson 1 sentence 2."));
        QCOMPARE(labelText(form, FollowReadingControls::progress),
                 QString("共练习第 2 句/本课共 2 句/练至本辑第 2 句/本辑共 4 句"));
    }

    // The repeat timer is started before the advance timer, so when both fall due at once (the advance
    // interval is a whole number of repeats) the sentence is replayed first and the move on stops that replay
    // within the same event: nothing of it is heard, and the next sentence starts at its time.
    void repeatComesBeforeTheAdvanceAtTheSameInstant() {
        FollowReading screen(numberedLessons({2}));
        FollowReadingScreen* form = screen.open();
        screen.setBox(FollowReadingControls::readTimes, "2");
        screen.setBox(FollowReadingControls::followTimes, "0");
        click(form, FollowReadingControls::start);
        screen.test.timers.advance(2000);
        QCOMPARE(screen.plays(), 2);
        screen.test.timers.advance(2000);
        QCOMPARE(screen.plays(), 4);
        const QStringList calls = screen.player().calls;
        const qsizetype replay = calls.lastIndexOf("play", calls.lastIndexOf("play") - 1);
        QCOMPARE(calls.at(replay + 1), QString("stop"));
        QCOMPARE(screen.player().openedContents.mid(2),
                 (QList<QByteArray>{fixtureSound(1, 1), fixtureSound(1, 2)}));
        QCOMPARE(screen.playing(), fixtureSound(1, 2));
    }

    void normalSpeedRecordingsGetMoreRoom_data() {
        QTest::addColumn<bool>("normal");
        QTest::addColumn<int>("repeat");
        // clang-format off
        QTest::newRow("normal speed") << true << 7800;
        QTest::newRow("slow speed") << false << 6000;
        // clang-format on
    }
    void normalSpeedRecordingsGetMoreRoom() {
        QFETCH(bool, normal);
        QFETCH(int, repeat);
        FollowReading screen(numberedLessons({2}), normal);
        FollowReadingScreen* form = screen.open();
        screen.setBox(FollowReadingControls::followTimes, "2");
        click(form, FollowReadingControls::start);
        QCOMPARE(control<ScreenTimer>(form, "repeatTimer")->interval(), repeat);
        QCOMPARE(control<ScreenTimer>(form, "advanceTimer")->interval(), repeat);
    }

    void oneSentenceLessonFinishesAtTheFirstAdvance() {
        FollowReading screen(numberedLessons({1, 2}));
        FollowReadingScreen* form = screen.open();
        screen.setBox(FollowReadingControls::readTimes, "3");
        click(form, FollowReadingControls::start);
        screen.test.timers.advance(3 * 5200);
        QCOMPARE(screen.setting("listenlesson", "4001"), QString("2"));
        QCOMPARE(screen.setting("readtimes", "40011"), QString(" 3"));
        QCOMPARE(labelText(form, FollowReadingControls::practiceCount), QString(" 3"));
        QVERIFY(!control<ScreenTimer>(form, "advanceTimer")->isEnabled());
        QVERIFY(!control<ScreenTimer>(form, "repeatTimer")->isEnabled());
        const int playsAtEnd = screen.plays();
        screen.test.timers.advance(60000);
        QCOMPARE(screen.plays(), playsAtEnd);
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::lessonBox)->text(), QString("1"));
    }

    void tooLongSentenceIsShownCutWithANotice() {
        FollowReading screen(QList<QStringList>{{"A" + QString(9999, u'x')}});
        FollowReadingScreen* form = screen.open();
        click(form, FollowReadingControls::start);
        QCOMPARE(screen.sentence(), "A" + QString(1999, u'x') + "\n（这个句子太长，只练习前 2000 个字符。）");
        QCOMPARE(screen.plays(), 1);
    }

    void finishingStoresTheLessonToOpenWith_data() {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("stored");
        // clang-format off
        QTest::newRow("lesson 5 of 6") << "5" << "6";
        QTest::newRow("last lesson") << "6" << "1";
        QTest::newRow("first lesson") << "1" << "2";
        // clang-format on
    }
    void finishingStoresTheLessonToOpenWith() {
        QFETCH(QString, lesson);
        QFETCH(QString, stored);
        FollowReading screen(numberedLessons({2, 2, 2, 2, 2, 2}));
        screen.store("listenlesson", "4001", lesson);
        FollowReadingScreen* form = screen.open();
        click(form, FollowReadingControls::start);
        screen.test.timers.advance(2 * 5200);
        QCOMPARE(screen.setting("listenlesson", "4001"), stored);
        QCOMPARE(screen.setting("readtimes", "4001" + lesson), QString(" 1"));
    }

    void practiceCountGrowsByTheReadCount() {
        FollowReading screen(numberedLessons({2}));
        FollowReadingScreen* form = screen.open();
        QCOMPARE(labelText(form, FollowReadingControls::practiceCount), QString("0"));
        screen.setBox(FollowReadingControls::readTimes, "3");
        click(form, FollowReadingControls::start);
        screen.test.timers.advance(2 * 3 * 5200);
        QCOMPARE(screen.setting("readtimes", "40011"), QString(" 3"));
        QCOMPARE(labelText(form, FollowReadingControls::practiceCount), QString(" 3"));
        click(form, FollowReadingControls::start);
        screen.test.timers.advance(2 * 3 * 5200);
        QCOMPARE(screen.setting("readtimes", "40011"), QString(" 6"));
    }

    void nextLessonPlaysTheWholeNewLesson() {
        FollowReading screen(numberedLessons({3, 3, 2}));
        FollowReadingScreen* form = screen.open();
        click(form, FollowReadingControls::start);
        screen.test.timers.advance(5200);
        click(form, FollowReadingControls::nextLesson);
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::lessonBox)->text(), QString("2"));
        QCOMPARE(screen.playing(), fixtureSound(2, 1));
        QCOMPARE(labelText(form, FollowReadingControls::progress),
                 QString("共练习第 1 句/本课共 3 句/练至本辑第 4 句/本辑共 8 句"));
        screen.test.timers.advance(5200);
        QCOMPARE(screen.playing(), fixtureSound(2, 2));
        screen.test.timers.advance(5200);
        QCOMPARE(screen.playing(), fixtureSound(2, 3));
        screen.test.timers.advance(5200);
        QCOMPARE(screen.setting("readtimes", "40012"), QString(" 1"));
        QCOMPARE(screen.setting("listenlesson", "4001"), QString("3"));
    }

    void nextLessonWrapsToTheFirst_data() {
        QTest::addColumn<QString>("box");
        // clang-format off
        QTest::newRow("last lesson") << "3";
        QTest::newRow("above the lesson count") << "9";
        QTest::newRow("empty box") << "";
        // clang-format on
    }
    void nextLessonWrapsToTheFirst() {
        QFETCH(QString, box);
        FollowReading screen(numberedLessons({1, 1, 1}));
        FollowReadingScreen* form = screen.open();
        screen.setBox(FollowReadingControls::lessonBox, box);
        click(form, FollowReadingControls::nextLesson);
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::lessonBox)->text(), QString("1"));
        QCOMPARE(screen.playing(), fixtureSound(1, 1));
    }

    void boxesFilterTheirKeys() {
        FollowReading screen(numberedLessons({2}));
        FollowReadingScreen* form = screen.open();
        screen.setBox(FollowReadingControls::lessonBox, "");
        typeInto(form, FollowReadingControls::lessonBox, "3x25");
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::lessonBox)->text(), QString("32"));
        typeInto(form, FollowReadingControls::followTimes, "0");
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::followTimes)->text(), QString("1"));
        typeInto(form, FollowReadingControls::followTimes, "\b7\r");
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::followTimes)->text(), QString("7"));
        // 朗读遍数 takes one digit from 1: a sentence is always heard.
        typeInto(form, FollowReadingControls::readTimes, "x");
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::readTimes)->text(), QString("1"));
        typeInto(form, FollowReadingControls::readTimes, "\b0");
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::readTimes)->text(), QString());
        typeInto(form, FollowReadingControls::readTimes, "3");
        QCOMPARE(control<QLineEdit>(form, FollowReadingControls::readTimes)->text(), QString("3"));
    }

    void enterChoosesALessonAndStopsThePlayingOne() {
        FollowReading screen(numberedLessons({2, 2}));
        screen.store("readtimes", "40012", " 4");
        FollowReadingScreen* form = screen.open();
        click(form, FollowReadingControls::start);
        const int plays = screen.plays();
        screen.setBox(FollowReadingControls::lessonBox, "");
        typeInto(form, FollowReadingControls::lessonBox, "2\r");
        QCOMPARE(labelText(form, FollowReadingControls::practiceCount), QString(" 4"));
        QVERIFY(!control<ScreenTimer>(form, "advanceTimer")->isEnabled());
        QVERIFY(!control<ScreenTimer>(form, "repeatTimer")->isEnabled());
        QCOMPARE(screen.player().calls.mid(screen.player().calls.size() - 2), (QStringList{"stop", "close"}));
        screen.test.timers.advance(60000);
        QCOMPARE(screen.plays(), plays);
        click(form, FollowReadingControls::start);
        QCOMPARE(screen.playing(), fixtureSound(2, 1));
    }

    void lessonWithoutSentencesDoesNotStart_data() {
        QTest::addColumn<QString>("lesson");
        // clang-format off
        QTest::newRow("zero") << "0";
        QTest::newRow("above the count") << "7";
        QTest::newRow("empty") << "";
        // clang-format on
    }
    void lessonWithoutSentencesDoesNotStart() {
        QFETCH(QString, lesson);
        FollowReading screen(numberedLessons({2, 2}));
        FollowReadingScreen* form = screen.open();
        screen.setBox(FollowReadingControls::lessonBox, lesson);
        typeInto(form, FollowReadingControls::lessonBox, "\r");
        QVERIFY(screen.sentence().contains("本辑课文从第 1 课到第 2 课"));
        click(form, FollowReadingControls::start);
        screen.test.timers.advance(60000);
        QCOMPARE(screen.plays(), 0);
        QCOMPARE(screen.setting("readtimes", "4001" + lesson), QString());
        QCOMPARE(screen.setting("listenlesson", "4001"), QString());
    }

    void unplayableRecordingKeepsTheLessonMoving() {
        FollowReading screen(numberedLessons({2}));
        screen.test.players.lengths().openFails = true;
        FollowReadingScreen* form = screen.open();
        screen.setBox(FollowReadingControls::followTimes, "0");
        click(form, FollowReadingControls::start);
        QCOMPARE(screen.sentence(), QString("Lesson 1 sentence 1."));
        // Four words at an unhurried pace, never less than a second.
        QCOMPARE(control<ScreenTimer>(form, "repeatTimer")->interval(), 1600);
        screen.test.timers.advance(1600);
        QCOMPARE(screen.sentence(), QString("Lesson 1 sentence 2."));
    }

    void unopenableLessonFileLeavesOnlyClose() {
        TestServices test;
        test.folder.putFile("myaway.lsn", "this is no lesson file");
        test.folder.settings.saveSetting("readlesson", "", "4");
        FollowReadingScreen form(test.services);
        form.show();
        settle();
        QCOMPARE(control<QPlainTextEdit>(&form, FollowReadingControls::sentence)->toPlainText(),
                 QString("课文文件已损坏，或者不是课文文件。"));
        click(&form, FollowReadingControls::start);
        click(&form, FollowReadingControls::nextLesson);
        typeInto(&form, FollowReadingControls::lessonBox, "\r");
        QCOMPARE(test.players.log(0).calls.count("play"), 0);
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
        QCloseEvent closing;
        QApplication::sendEvent(form, &closing);
        QCOMPARE(back.count(), 1);
        QCOMPARE(screen.setting("readlesson", "4001"), QString("4"));
        QVERIFY(!processHoldsOpen(screen.test.folder.filePath("myaway.lsn")));
        form->close();
        QCOMPARE(back.count(), 1);
    }

    void closeSavesTheCountsAndReleasesTheFileForTheMenu() {
        MenuFixture road(numberedLessons({2, 2, 2, 2, 2, 2}));
        QVERIFY(road.showMenu());
        auto* form = road.open<FollowReadingScreen>("Image6");
        QVERIFY(form);
        QVERIFY(!road.menu.isVisible());
        click(form, FollowReadingControls::start);
        control<QLineEdit>(form, FollowReadingControls::readTimes)->setText("2");
        control<QLineEdit>(form, FollowReadingControls::followTimes)->setText("3");
        const QString activeFile = road.test.folder.filePath("myaway.lsn");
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
        QCOMPARE(road.test.players.log(0).calls.mid(road.test.players.log(0).calls.size() - 2),
                 (QStringList{"stop", "close"}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!road.test.players.player(0));
    }
};

QTEST_MAIN(TestFollowReadingScreen)
#include "test_follow_reading_screen.moc"
