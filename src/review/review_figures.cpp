#include "review_figures.h"

#include "content/sqlite_statement.h"
#include "memory_model.h"
#include "review_item.h"
#include "review_tables.h"

#include <QDateTime>

ReviewFigures readReviewFigures(sqlite3* db) {
    ReviewFigures figures;
    const MemoryModel model;
    const SqliteStatement items(db, "SELECT graded, stability, last_day FROM review_items WHERE in_review");
    while (items.step() == SQLITE_ROW) {
        ReviewItem item;
        item.graded = sqlite().column_int(items.get(), 0) != 0;
        item.memory.stability = sqlite().column_double(items.get(), 1);
        item.lastDay = sqlite().column_int64(items.get(), 2);
        ++figures.itemsDueByDay[dueDay(item, model)];
        ++figures.inReview;
        if (item.graded && model.intervalDays(item.memory.stability) >= learnedFromDays)
            ++figures.learned;
    }
    // 复习's own attempts are the graded outcomes of no practice run.
    const SqliteStatement attempts(db,
                                   "SELECT at_ms, grade FROM review_outcomes WHERE run = 0 AND grade >= 1");
    while (attempts.step() == SQLITE_ROW) {
        const QDate day = QDate::fromJulianDay(
            localDay(QDateTime::fromMSecsSinceEpoch(sqlite().column_int64(attempts.get(), 0), Qt::UTC)));
        ReviewFigures::Day& counts = figures.reviewDays[day];
        ++counts.practised;
        if (sqlite().column_int(attempts.get(), 1) >= 2)
            ++counts.recalled;
    }
    return figures;
}

QList<int> itemsDuePerDay(const ReviewFigures& figures, const QDate& today, int days) {
    QList<int> due(days, 0);
    const qint64 first = today.toJulianDay();
    for (auto found = figures.itemsDueByDay.cbegin(); found != figures.itemsDueByDay.cend(); ++found) {
        const qint64 offset = std::max<qint64>(0, found.key() - first);
        if (offset < days)
            due[offset] += found.value();
    }
    return due;
}
