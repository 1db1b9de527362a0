/*
 * Checks two history helpers against tables of cases: wordAt, which picks the word at a character
 * position in a sentence, and currentStreak and longestStreak, which count runs of consecutive
 * practice days. Each test slot reads its row through QFETCH and compares the helper's result with
 * the expected value.
 */
#include "history/history_statistics.h"

#include <QTest>

namespace {

// Turns ISO date texts into a set of dates, so a day listed twice counts once.
QSet<QDate> days(const QStringList& texts) {
    QSet<QDate> set;
    for (const QString& text : texts)
        set.insert(QDate::fromString(text, Qt::ISODate));
    return set;
}

} // namespace

class TestHistoryStatistics : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Positions are character indexes. In "The dog ran." (12 characters), index 7 is the blank
    // after "dog" and still gives "dog", and index 12 lies past the final full stop and gives
    // "ran". Quotes, commas and dashes are not part of a word, but apostrophes inside one are. A
    // position with no word near it gives an empty string.
    void wordOfAKey_data() {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("word");
        // clang-format off
        QTest::newRow("inside a word")           << "The dog ran."      << 5  << "dog";
        QTest::newRow("a word's first letter")   << "The dog ran."      << 4  << "dog";
        QTest::newRow("the blank after a word")  << "The dog ran."      << 7  << "dog";
        QTest::newRow("a full stop")             << "The dog ran."      << 11 << "ran";
        QTest::newRow("past the end")            << "The dog ran."      << 12 << "ran";
        QTest::newRow("a comma")                 << "Yes, I do."        << 3  << "Yes";
        QTest::newRow("an apostrophe inside")    << "I don't know."     << 5  << "don't";
        QTest::newRow("after the apostrophe")    << "I don't know."     << 6  << "don't";
        QTest::newRow("a typographic apostrophe") << QStringLiteral("It\u2019s me.") << 2  << QStringLiteral("It\u2019s");
        QTest::newRow("an opening quote")        << "He said 'hello'."  << 8  << "hello";
        QTest::newRow("a closing quote")         << "He said 'hello'."  << 14 << "hello";
        QTest::newRow("the sentence's first")    << "'Hi,' she said."   << 0  << "Hi";
        QTest::newRow("a free-standing dash")    << "Wait - stop!"      << 5  << "Wait";
        QTest::newRow("a dash at the start")     << "- stop!"           << 0  << "stop";
        QTest::newRow("a number")                << "Room 101, please." << 7  << "101";
        QTest::newRow("no word at all")          << "?!"                << 1  << "";
        QTest::newRow("an empty sentence")       << ""                  << 0  << "";
        // clang-format on
    }
    void wordOfAKey() {
        QFETCH(QString, sentence);
        QFETCH(int, position);
        QFETCH(QString, word);
        QCOMPARE(wordAt(sentence, position), word);
    }

    // The current streak may end yesterday: with the 30th and 31st practised and today the 1st, it
    // is still 2. Two missed days reset it to 0. The longest streak ignores today, as the 27th to
    // the 29th giving 3 shows.
    void streaks_data() {
        QTest::addColumn<QStringList>("practised");
        QTest::addColumn<QString>("today");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("longest");
        // clang-format off
        QTest::newRow("across a month's end")  << QStringList{"2026-01-30", "2026-01-31", "2026-02-01"}
                                               << "2026-02-01" << 3 << 3;
        QTest::newRow("across a leap day")     << QStringList{"2028-02-28", "2028-02-29", "2028-03-01"}
                                               << "2028-03-01" << 3 << 3;
        QTest::newRow("across the year's end") << QStringList{"2026-12-31", "2027-01-01"}
                                               << "2027-01-01" << 2 << 2;
        QTest::newRow("today not yet practised") << QStringList{"2026-03-30", "2026-03-31"}
                                               << "2026-04-01" << 2 << 2;
        QTest::newRow("a missed day ends it")  << QStringList{"2026-04-27", "2026-04-28", "2026-04-29",
                                                              "2026-05-01", "2026-05-02"}
                                               << "2026-05-02" << 2 << 3;
        QTest::newRow("two days missed")       << QStringList{"2026-05-01"} << "2026-05-03" << 0 << 1;
        QTest::newRow("nothing practised")     << QStringList{} << "2026-05-03" << 0 << 0;
        // clang-format on
    }
    void streaks() {
        QFETCH(QStringList, practised);
        QFETCH(QString, today);
        QFETCH(int, current);
        QFETCH(int, longest);
        // Both counts are built from the same practised set, and only the current streak depends
        // on today.
        QCOMPARE(currentStreak(days(practised), QDate::fromString(today, Qt::ISODate)), current);
        QCOMPARE(longestStreak(days(practised)), longest);
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(TestHistoryStatistics)
#include "test_history_statistics.moc"
