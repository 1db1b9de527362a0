/*
 * Checks the practice rules with table rows, each row feeding literal inputs to one function and
 * comparing its result: how progress is worded, how long a sentence is replayed and held, which
 * keys the boxes take, and how a lesson box is read as a number and stepped past the last lesson.
 * No screen, timer or settings file is involved.
 */
#include "content/lesson_database.h"
#include "practice/box_filters.h"
#include "practice/follow_timing.h"
#include "practice/lesson_number.h"
#include "practice/progress_line.h"

#include <QTest>

class TestPracticeRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The line shows playCounter + 1 as the sentence practised, last − first + 1 as the lesson
    // size (46 − 35 + 1 = 12), and first + playCounter as the series position (1 + 4 = 5).
    void progressLineCountsStartsAndPositions_data() {
        QTest::addColumn<int>("playCounter");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("seriesCount");
        QTest::addColumn<QString>("line");
        // clang-format off
        QTest::newRow("first start") << 0 << 35 << 46 << "1200" << "共练习第 1 句/本课共 12 句/练至本辑第 35 句/本辑共 1200 句";
        QTest::newRow("dictation example") << 0 << 37 << 48 << "777" << "共练习第 1 句/本课共 12 句/练至本辑第 37 句/本辑共 777 句";
        QTest::newRow("restarts advance the position") << 4 << 1 << 3 << "15" << "共练习第 5 句/本课共 3 句/练至本辑第 5 句/本辑共 15 句";
        // Leading blanks and trailing letters in the series count are ignored, so " 66x" shows 66.
        QTest::newRow("series count read as a number") << 0 << 1 << 1 << " 66x" << "共练习第 1 句/本课共 1 句/练至本辑第 1 句/本辑共 66 句";
        // clang-format on
    }
    void progressLineCountsStartsAndPositions() {
        QFETCH(int, playCounter);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, seriesCount);
        QFETCH(QString, line);
        QCOMPARE(progressLine(playCounter, LessonRange{first, last}, seriesCount), line);
    }

    // A 2000 ms normal-speed recording at follow 2 repeats every 7800 ms, 3.9 times its length,
    // and a slow one every 6000 ms, 3 times; at follow 0 the repeat is the length itself. The
    // advance is the repeat times the read count: 7800 × 3 = 23400.
    void followTimingGivesRoomToRepeat_data() {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<bool>("normal");
        QTest::addColumn<double>("follow");
        QTest::addColumn<double>("read");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("advance");
        // clang-format off
        QTest::newRow("read 3 follow 2 normal") << qint64(2000) << true << 2.0 << 3.0 << 7800 << 23400;
        QTest::newRow("read 3 follow 3 normal") << qint64(6000) << true << 3.0 << 3.0 << 31200 << 93600;
        QTest::newRow("follow 0 has no factor") << qint64(2000) << true << 0.0 << 2.0 << 2000 << 4000;
        QTest::newRow("slow recording") << qint64(2000) << false << 2.0 << 3.0 << 6000 << 18000;
        // Read counts are used as given: 0 gives an advance of 0, and −2 gives −4000.
        QTest::newRow("read 0") << qint64(2000) << true << 1.0 << 0.0 << 5200 << 0;
        QTest::newRow("fractional read") << qint64(1000) << false << 1.0 << 1.5 << 2000 << 3000;
        QTest::newRow("negative read") << qint64(1000) << false << 1.0 << -2.0 << 2000 << -4000;
        // Exact halves round to the even neighbour: at follow 4, 1 ms gives 6.5, kept as 6, and 3
        // ms gives 19.5, kept as 20.
        QTest::newRow("repeat half rounds down to even") << qint64(1) << true << 4.0 << 1.5 << 6 << 9;
        QTest::newRow("repeat half rounds up to even") << qint64(3) << true << 4.0 << 0.5 << 20 << 10;
        // Advance halves round the same way: 13 × 0.5 = 6.5 gives 6, and 15 × 0.5 = 7.5 gives 8.
        QTest::newRow("advance half rounds down to even") << qint64(13) << false << 0.0 << 0.5 << 13 << 6;
        QTest::newRow("advance half rounds up to even") << qint64(15) << false << 0.0 << 0.5 << 15 << 8;
        // Several minutes still fit an int: 780000 and 2340000 ms.
        QTest::newRow("several minutes") << qint64(60000) << true << 9.0 << 3.0 << 780000 << 2340000;
        // clang-format on
    }
    void followTimingGivesRoomToRepeat() {
        QFETCH(qint64, length);
        QFETCH(bool, normal);
        QFETCH(double, follow);
        QFETCH(double, read);
        QFETCH(int, repeat);
        QFETCH(int, advance);
        const FollowTiming timing = followTiming(length, normal, follow, read);
        QCOMPARE(timing.repeatInterval, repeat);
        QCOMPARE(timing.advanceInterval, advance);
    }

    // A digit is taken only while the number it would make stays at most 324; backspace is taken,
    // and Enter is taken only when the present text is at most 324, so a pasted 999 cannot be
    // entered.
    void lessonBoxLetsDigitsThroughUpTo324_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepted");
        // clang-format off
        QTest::newRow("digit") << "" << "3" << true;
        QTest::newRow("second digit") << "3" << "2" << true;
        QTest::newRow("325 refused") << "32" << "5" << false;
        QTest::newRow("324 taken") << "32" << "4" << true;
        QTest::newRow("letter") << "" << "a" << false;
        QTest::newRow("blank") << "1" << " " << false;
        QTest::newRow("backspace") << "324" << "\b" << true;
        QTest::newRow("enter") << "6" << "\r" << true;
        QTest::newRow("enter after 999 pasted") << "999" << "\r" << false;
        QTest::newRow("minus") << "" << "-" << false;
        // clang-format on
    }
    void lessonBoxLetsDigitsThroughUpTo324() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        QCOMPARE(BoxFilters::lessonBoxAccepts(text, key.front()), accepted);
    }

    // Only one digit fits: a second digit and Enter are refused, while backspace is taken.
    void followBoxTakesOneDigit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepted");
        // clang-format off
        QTest::newRow("digit") << "" << "9" << true;
        QTest::newRow("0 after 1 refused") << "1" << "0" << false;
        QTest::newRow("backspace") << "1" << "\b" << true;
        QTest::newRow("enter refused") << "1" << "\r" << false;
        QTest::newRow("letter refused") << "" << "x" << false;
        // clang-format on
    }
    void followBoxTakesOneDigit() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        QCOMPARE(BoxFilters::followBoxAccepts(text, key.front()), accepted);
    }

    // Like the follow box, but 0 is refused as well, so a read count runs from 1 to 9.
    void readBoxTakesOneDigitFromOne_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepted");
        // clang-format off
        QTest::newRow("digit") << "" << "3" << true;
        QTest::newRow("0 refused") << "" << "0" << false;
        QTest::newRow("0 after 1 refused") << "1" << "0" << false;
        QTest::newRow("backspace") << "1" << "\b" << true;
        QTest::newRow("letter refused") << "" << "x" << false;
        // clang-format on
    }
    void readBoxTakesOneDigitFromOne() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        QCOMPARE(BoxFilters::readBoxAccepts(text, key.front()), accepted);
    }

    // The box is read as a number once: "01", " 3" and "3" name the lessons 1, 3 and 3.
    void lessonBoxReadsAsANumber_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("plain") << "3" << 3 << "3";
        QTest::newRow("leading zero") << "01" << 1 << "1";
        QTest::newRow("blank before the number, as older versions stored it") << " 3" << 3 << "3";
        // An empty or blank box holds no number and is shown empty, while text with no number, or
        // with too many digits, reads as 0.
        QTest::newRow("empty box") << "" << -1 << "";
        QTest::newRow("blanks only") << "  " << -1 << "";
        QTest::newRow("no number") << "abc" << 0 << "0";
        QTest::newRow("too long to be a number") << QString(200, u'9') << 0 << "0";
        // clang-format on
    }
    void lessonBoxReadsAsANumber() {
        QFETCH(QString, box);
        QFETCH(int, lesson);
        QFETCH(QString, shown);
        const LessonNumber read = readLessonNumber(box);
        // value_or(-1) turns an empty LessonNumber into a value the int column can hold.
        QCOMPARE(read.value_or(-1), lesson);
        QCOMPARE(lessonNumberText(read), shown);
    }

    // The successor of the last lesson, of a number above the count, or of an empty box is lesson
    // 1.
    void nextLessonWrapsAfterTheLast_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("lessonCount");
        QTest::addColumn<int>("next");
        // clang-format off
        QTest::newRow("middle") << "5" << 6 << 6;
        QTest::newRow("last") << "6" << 6 << 1;
        QTest::newRow("above the count") << "9" << 6 << 1;
        QTest::newRow("empty box") << "" << 6 << 1;
        // The leading blank is ignored, so " 3" steps to 4.
        QTest::newRow("blank before the number") << " 3" << 6 << 4;
        // clang-format on
    }
    void nextLessonWrapsAfterTheLast() {
        QFETCH(QString, box);
        QFETCH(int, lessonCount);
        QFETCH(int, next);
        QCOMPARE(lessonAfter(readLessonNumber(box), lessonCount), next);
    }
};

// Runs the tests under a core application, without a GUI.
QTEST_GUILESS_MAIN(TestPracticeRules)
#include "test_practice_rules.moc"
