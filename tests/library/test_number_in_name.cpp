/*
 * Checks numberInName against a table of paths, each paired with the lesson number it should give,
 * or -1 where it gives none. The rows cover Arabic digits, Chinese numerals with 十, 百, 零 and 两,
 * Chinese numerals read digit by digit, and paths where only the file name counts, not the folder
 * or the suffix.
 */
#include "library/number_in_name.h"

#include <QTest>

class TestNumberInName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findsTheLessonNumberOfAFileName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("number");
        // Stands for "no number", because the test compares value_or(-1) against this column.
        const qint64 none = -1;
        // clang-format off
        QTest::newRow("digits") << "~/nce2/Lesson 9.mp3" << 9LL;
        QTest::newRow("first of several") << "unit10-part2.mp3" << 10LL;
        QTest::newRow("folder and suffix left out") << "/tmp/7/track.mp3" << none;
        QTest::newRow("Chinese ones") << u"第三课.mp3"_qs << 3LL;
        QTest::newRow("Chinese ten") << u"第十课 Excuse me.mp3"_qs << 10LL;
        QTest::newRow("Chinese teens") << u"第十三课.mp3"_qs << 13LL;
        QTest::newRow("Chinese tens") << u"第二十一课.mp3"_qs << 21LL;
        QTest::newRow("Chinese hundreds with zero") << u"第一百零五课.mp3"_qs << 105LL;
        QTest::newRow("Chinese two as 两") << u"第两百课.mp3"_qs << 200LL;
        QTest::newRow("Chinese digit by digit") << u"第二〇一二期.mp3"_qs << 2012LL;
        // 一 inside the word 一起 must not be read as 1, so the number comes from 第二 further on.
        QTest::newRow("numeral in a word is no number") << u"一起学英语 第二课.mp3"_qs << 2LL;
        QTest::newRow("digits after 第") << u"第12课.mp3"_qs << 12LL;
        QTest::newRow("full-width digits are no number") << u"课文１.mp3"_qs << none;
        QTest::newRow("no number") << u"对话.mp3"_qs << none;
        // Twenty-three nines are expected back as fifteen nines, so an over-long run is cut to its
        // first fifteen digits and stays well inside qint64.
        QTest::newRow("very long digits") << "99999999999999999999999.mp3" << 999999999999999LL;
        // clang-format on
    }
    void findsTheLessonNumberOfAFileName() {
        QFETCH(QString, path);
        QFETCH(qint64, number);
        QCOMPARE(numberInName(path).value_or(-1), number);
    }
};

QTEST_APPLESS_MAIN(TestNumberInName)
#include "test_number_in_name.moc"
