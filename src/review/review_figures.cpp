/*
 * Gathers review figures: the due counts, totals and learned counts come from the review_due_days
 * rows, and the per-day practised and recalled counts come from review_outcomes. itemsDuePerDay
 * folds the due counts into a window that starts today.
 */
#include "review_figures.h"

#include "content/sqlite_statement.h"
#include "review_tables.h"

#include <QDateTime>

ReviewFigures readReviewFigures(sqlite3* db) {
    ReviewFigures figures;
    const SqliteStatement days(db, "SELECT day, items, learned FROM review_due_days");
    while (days.step() == SQLITE_ROW) {
        const int items = sqlite().column_int(days.get(), 1);
        figures.itemsDueByDay.insert(sqlite().column_int64(days.get(), 0), items);
        // The total in review is the sum of the items over all days.
        figures.inReview += items;
        figures.learned += sqlite().column_int(days.get(), 2);
    }
    // 复习's own attempts are the graded outcomes of no practice run.
    const SqliteStatement attempts(db,
                                   "SELECT at_ms, grade FROM review_outcomes WHERE run = 0 AND grade >= 1");
    while (attempts.step() == SQLITE_ROW) {
        // UTC milliseconds become the learner's local calendar day.
        const QDate day = QDate::fromJulianDay(
            localDay(QDateTime::fromMSecsSinceEpoch(sqlite().column_int64(attempts.get(), 0), Qt::UTC)));
        ReviewFigures::Day& counts = figures.reviewDays[day];
        ++counts.practised;
        // Grades of 2 or more count as recalled; 1 does not.
        if (sqlite().column_int(attempts.get(), 1) >= 2)
            ++counts.recalled;
    }
    return figures;
}

QList<int> itemsDuePerDay(const ReviewFigures& figures, const QDate& today, int days) {
    QList<int> due(days, 0);
    const qint64 first = today.toJulianDay();
    for (auto found = figures.itemsDueByDay.cbegin(); found != figures.itemsDueByDay.cend(); ++found) {
        // Overdue days fold into today: 5 items due three days ago add to due[0]; days past the
        // window are dropped.
        const qint64 offset = std::max<qint64>(0, found.key() - first);
        if (offset < days)
            due[offset] += found.value();
    }
    return due;
}
