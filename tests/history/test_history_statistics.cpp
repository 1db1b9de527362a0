#include "history/history_statistics.h"

#include <QTest>

namespace {

PracticeRecord runWithKeys(const QList<KeyCount>& counts) {
    PracticeRecord run;
    run.keyCounts = counts;
    return run;
}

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

    // The rate divides wrong presses where a key was expected by how often it was expected, over all runs:
    // a common key with many errors can have a lower rate than a rare one.
    void errorRatePerKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<double>("rate");
        // clang-format off
        QTest::newRow("common, many errors")  << "e" << 100 << 10 << 0.10;
        QTest::newRow("rare, few errors")     << "q" << 4   << 2  << 0.50;
        QTest::newRow("never wrong")          << "a" << 30  << 0  << 0.0;
        QTest::newRow("a sign")               << "'" << 5   << 1  << 0.2;
        QTest::newRow("only typed, never expected") << "x" << 0 << 0 << 0.0;
        // clang-format on
    }
    void errorRatePerKey() {
        QFETCH(QString, key);
        QFETCH(int, expected);
        QFETCH(int, wrong);
        QFETCH(double, rate);
        const QList<PracticeRecord> runs{
            runWithKeys({{"e", "e", 50}, {"e", "r", 6}, {"q", "q", 1}, {"q", "a", 1}, {"a", "a", 30}}),
            runWithKeys({{"e", "e", 40}, {"e", "w", 4}, {"q", "q", 1}, {"q", "w", 1}}),
            runWithKeys({{"'", "'", 4}, {"'", ";", 1}})};
        const QMap<QString, KeyErrorRate> rates = keyErrorRates(runs);
        QCOMPARE(rates.value(key).expected, expected);
        QCOMPARE(rates.value(key).wrong, wrong);
        QCOMPARE(rates.value(key).rate(), rate);
    }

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
        QCOMPARE(currentStreak(days(practised), QDate::fromString(today, Qt::ISODate)), current);
        QCOMPARE(longestStreak(days(practised)), longest);
    }

    void minutesAddUpPerDay() {
        const QDateTime morning(QDate(2026, 5, 2), QTime(8, 0));
        QList<PracticeRecord> runs(3);
        runs[0].started = morning;
        runs[0].ended = morning.addSecs(10 * 60 + 20);
        runs[1].started = morning.addSecs(3600);
        runs[1].ended = morning.addSecs(3600 + 5 * 60 + 20);
        runs[2].started = morning.addDays(2);
        runs[2].ended = morning.addDays(2).addSecs(29);
        const QMap<QDate, int> minutes = minutesPerDay(runs);
        QCOMPARE(minutes.value(QDate(2026, 5, 2)), 16);
        QCOMPARE(minutes.value(QDate(2026, 5, 4)), 0);
        QVERIFY(minutes.contains(QDate(2026, 5, 4)));
        QVERIFY(!minutes.contains(QDate(2026, 5, 3)));
    }

    void missedWordsMostOftenFirst() {
        QList<PracticeRecord> runs(2);
        runs[0].wordMisses = {{"know", "I know."}, {"The", "The cat."}, {"cat", "The cat."}};
        runs[1].wordMisses = {{"the", "Open the door."}, {"know", "You know it."}, {"know", "We know."}};
        const QList<MissedWord> expected{
            {"know", 3, "We know."}, {"the", 2, "Open the door."}, {"cat", 1, "The cat."}};
        QCOMPARE(missedWords(runs), expected);
    }

    // A dictation left before the lesson's end scored nothing: charting its 0 would tell a false story.
    void onlyFinishedDictationsHaveAScore() {
        QList<PracticeRecord> runs(4);
        runs[0].screen = PracticeKind::Dictation;
        runs[0].finished = true;
        runs[0].score = 80;
        runs[1].screen = PracticeKind::Dictation;
        runs[2].screen = PracticeKind::Typing;
        runs[2].finished = true;
        runs[3] = runs[0];
        runs[3].score = 90;
        QCOMPARE(scoredDictationRuns(runs), (QList<PracticeRecord>{runs[0], runs[3]}));
    }

    // A typing run left after two quick sentences ended before its first speed sample: it has no speed.
    void onlyTypingRunsWithASpeedSampleAreCharted() {
        QList<PracticeRecord> runs(4);
        runs[0].speedSamples = {120, 150};
        runs[0].bestSpeed = 150;
        runs[1].sentencesDone = 2;
        runs[1].correctKeys = 40;
        runs[2].screen = PracticeKind::Dictation;
        runs[2].speedSamples = {100};
        runs[3] = runs[0];
        QCOMPARE(timedTypingRuns(runs), (QList<PracticeRecord>{runs[0], runs[3]}));
    }

    void accuracyOfARun() {
        PracticeRecord run;
        QCOMPARE(accuracyPercent(run), 0);
        run.correctKeys = 197;
        run.wrongKeys = 3;
        QCOMPARE(accuracyPercent(run), 98);
    }
};

QTEST_GUILESS_MAIN(TestHistoryStatistics)
#include "test_history_statistics.moc"
