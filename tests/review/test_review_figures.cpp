#include "content/sqlite_library.h"
#include "history/history_store.h"
#include "history/record_charts.h"
#include "review/review_figures.h"
#include "review/review_grades.h"
#include "review/review_item.h"
#include "review/review_tables.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate today(2026, 6, 10);

SentenceOutcome outcome(const QString& sentence, int grade, int daysAgo,
                        const QString& skill = listeningSkill) {
    return {1,     sentence,          skill, QDateTime(today.addDays(-daysAgo), QTime(20, 0)).toUTC(),
            grade, "made by the test"};
}

} // namespace

// 学习记录's review: items due per day, items learned, and the days of 复习 with what was recalled.
class TestReviewFigures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void figuresOfTheItems() {
        QTemporaryDir folder;
        HistoryStore store(folder.filePath("history.sqlite"));
        QVERIFY(store.isOpen());
        const MemoryModel model;
        // A: Again 3 days ago, overdue. B: added by hand today, due at once. C: Again then Good ×3, a long
        // interval. D: taken out, not counted. E: Again today in 复习 (run 0), due tomorrow.
        QVERIFY(ReviewTables::addOutcomes(store.connection(), 7, "4001", 1,
                                          {outcome("A", 1, 3), outcome("C", 1, 80), outcome("C", 3, 78),
                                           outcome("C", 3, 70), outcome("C", 3, 40), outcome("D", 1, 5)}));
        QVERIFY(ReviewTables::addOutcomes(store.connection(), 0, "4001", 1,
                                          {outcome("B", addedByHand, 0), outcome("D", takenOut, 1),
                                           outcome("E", 1, 0, speakingSkill), outcome("A", 2, 1)}));
        const ReviewFigures figures = readReviewFigures(store.connection());
        QCOMPARE(figures.inReview, 4);
        // C's interval after its last Good: check it reaches the learned mark, as the figure says.
        MemoryState c = model.first(Grade::Again);
        for (int elapsed : {2, 8, 30})
            c = model.next(c, elapsed, Grade::Good);
        QVERIFY(model.intervalDays(c.stability) >= learnedFromDays);
        QCOMPARE(figures.learned, 1);
        // Each item on its due day, those overdue on today: A after its Hard, B at once, C after its interval
        // from 40 days ago, E tomorrow.
        ReviewItem a;
        a = afterOutcome(a, 1, today.toJulianDay() - 3, model);
        a = afterOutcome(a, 2, today.toJulianDay() - 1, model);
        QList<int> expected(30, 0);
        for (qint64 day :
             {dueDay(a, model), today.toJulianDay(),
              today.toJulianDay() - 40 + model.intervalDays(c.stability), today.toJulianDay() + 1})
            if (const qint64 offset = std::max<qint64>(0, day - today.toJulianDay()); offset < 30)
                ++expected[offset];
        QCOMPARE(itemsDuePerDay(figures, today, 30), expected);
        QVERIFY(expected.at(0) >= 1 && expected.at(1) >= 1);
        // 复习's own attempts: A (Hard, recalled) yesterday, E (Again) today; by-hand changes are no attempt.
        QCOMPARE(figures.reviewDays.size(), 2);
        QCOMPARE(figures.reviewDays.value(today.addDays(-1)).practised, 1);
        QCOMPARE(figures.reviewDays.value(today.addDays(-1)).recalled, 1);
        QCOMPARE(figures.reviewDays.value(today).practised, 1);
        QCOMPARE(figures.reviewDays.value(today).recalled, 0);

        const ReviewChart chart(figures, today);
        QCOMPARE(chart.summary(), QString("复习中 4 句，已学会 1 句；今天到期 1 句\n"
                                          "最近复习：6月10日 1 句记住 0 句；6月9日 1 句记住 1 句"));
    }

    // A history from before review had no tables: nothing to show, nothing read.
    void anOlderFileHasNone() {
        QTemporaryDir folder;
        HistoryStore store(folder.filePath("history.sqlite"));
        QVERIFY(store.isOpen());
        QVERIFY(sqlite().exec(store.connection(), "DROP TABLE review_items; DROP TABLE review_outcomes",
                              nullptr, nullptr, nullptr) == SQLITE_OK);
        const ReviewFigures figures = readReviewFigures(store.connection());
        QCOMPARE(figures.inReview, 0);
        QVERIFY(figures.reviewDays.isEmpty());
        QCOMPARE(itemsDuePerDay(figures, today, 30), QList<int>(30, 0));
    }
};

QTEST_MAIN(TestReviewFigures)
#include "test_review_figures.moc"
