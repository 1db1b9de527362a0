#include "content/sqlite_library.h"
#include "history/history_store.h"
#include "review/review_item.h"
#include "review/review_queue.h"
#include "review/review_tables.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate firstDay(2026, 3, 1);

SentenceOutcome outcome(const QString& sentence, int grade, int dayOffset) {
    return {1,     sentence, QStringLiteral("listen"), QDateTime(firstDay.addDays(dayOffset), QTime(12, 0)),
            grade, {}};
}

// A history whose items got these outcomes, in order.
struct ReviewHistory {
    explicit ReviewHistory(const QList<SentenceOutcome>& outcomes) {
        HistoryStore store(file);
        ready = store.isOpen() &&
                sqlite().exec(store.connection(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
                ReviewTables::addOutcomes(store.connection(), 0, QStringLiteral("4001"), 1, outcomes) &&
                sqlite().exec(store.connection(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    QStringList due(int dayOffset, double retention = 0.9, int limit = 20) {
        HistoryStore store(file);
        QStringList sentences;
        for (const DueItem& item : dueItems(store.connection(), firstDay.addDays(dayOffset).toJulianDay(),
                                            MemoryModel(retention), limit))
            sentences << item.sentence;
        return sentences;
    }
    int count(int dayOffset, double retention = 0.9) {
        HistoryStore store(file);
        return dueCount(store.connection(), firstDay.addDays(dayOffset).toJulianDay(),
                        MemoryModel(retention));
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    bool ready = false;
};

} // namespace

class TestReviewQueue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        qputenv("TZ", "Asia/Shanghai");
        tzset();
    }

    // Missed on day 0, "A" has a stability of 0.212 days (due day 1); "B", missed and then Good on day 1, of
    // 1.8868 (due day 3); "C" was added by hand on day 2 and is due at once; "D" was taken out.
    void dueItemsLowestRecallFirst_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<double>("retention");
        QTest::addColumn<QStringList>("due");
        QTest::newRow("day 0: nothing yet") << 0 << 0.9 << QStringList{};
        QTest::newRow("day 1: A") << 1 << 0.9 << QStringList{"A"};
        QTest::newRow("day 2: the one added by hand first") << 2 << 0.9 << QStringList{"C", "A"};
        // Elapsed over stability: A 3/0.212, B 2/1.8868.
        QTest::newRow("day 3: A is further gone than B") << 3 << 0.9 << QStringList{"C", "A", "B"};
        // At 0.8 B's interval is 6 days: not due yet on day 3.
        QTest::newRow("day 3 at retention 0.8") << 3 << 0.8 << QStringList{"C", "A"};
    }
    void dueItemsLowestRecallFirst() {
        QFETCH(int, day);
        QFETCH(double, retention);
        QFETCH(QStringList, due);
        ReviewHistory history({outcome("A", 1, 0), outcome("B", 1, 0), outcome("D", 1, 0), outcome("B", 3, 1),
                               outcome("C", addedByHand, 2), outcome("D", takenOut, 2)});
        QVERIFY(history.ready);
        QCOMPARE(history.due(day, retention), due);
        QCOMPARE(history.count(day, retention), due.size());
    }

    void setsAreLimited() {
        QList<SentenceOutcome> outcomes;
        for (int n = 0; n < 30; ++n)
            outcomes << outcome(QStringLiteral("S%1").arg(n), 1, n % 5);
        ReviewHistory history(outcomes);
        QVERIFY(history.ready);
        QCOMPARE(history.count(10), 30);
        const QStringList set = history.due(10, 0.9, 20);
        QCOMPARE(set.size(), 20);
        // The oldest lapses, missed on day 0, come first; none of the last day's is in the set.
        QCOMPARE(QSet<QString>(set.begin(), set.begin() + 6),
                 (QSet<QString>{"S0", "S5", "S10", "S15", "S20", "S25"}));
        for (const QString& sentence : set)
            QVERIFY2(sentence.mid(1).toInt() % 5 != 4, qPrintable(sentence));
    }
};

QTEST_GUILESS_MAIN(TestReviewQueue)
#include "test_review_queue.moc"
