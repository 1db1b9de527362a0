/*
 * Reads due review items straight from the review_items table. One shared SQL condition serves
 * both reads, so the list and the count agree on what is due. The condition rebuilds each item's
 * interval in SQL from its stored stability. dueItems adds the ordering and a limit.
 */
#include "review_queue.h"

#include "content/sqlite_statement.h"

namespace {

// Due: in review, and its interval at this retention (none before its first grade) ended today or before.
constexpr const char* dueCondition =
    " FROM review_items WHERE in_review"
    " AND last_day + CASE WHEN graded THEN min(36500, max(1, round(stability * ?1))) ELSE 0 END <= ?2";

// Parameter 1 turns stability into days and parameter 2 is today. The SQL rounds that interval and
// keeps it between 1 and 36500 days, so stability 3.2 at a factor of 1.0 gives 3 days.
void bindDue(const SqliteStatement& statement, qint64 today, const MemoryModel& model) {
    sqlite().bind_double(statement.get(), 1, model.intervalPerStability());
    sqlite().bind_int64(statement.get(), 2, today);
}

QString columnText(const SqliteStatement& statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite().column_text(statement.get(), column)));
}

} // namespace

QList<DueItem> dueItems(sqlite3* db, qint64 today, const MemoryModel& model, int limit) {
    // The huge constant sorts never-graded items first. Graded items follow by elapsed days over
    // stability, largest first, which means lowest recall first.
    const QByteArray sql =
        QByteArray("SELECT series, lesson, position, text_hash, skill, sentence, graded, stability,"
                   " last_day") +
        dueCondition +
        " ORDER BY CASE WHEN graded THEN (?2 - last_day) / stability ELSE 1e300 END DESC"
        " LIMIT ?3";
    const SqliteStatement query(db, sql.constData());
    QList<DueItem> items;
    // A statement that fails to prepare yields an empty list, so nothing reads as due.
    if (!query.isValid())
        return items;
    bindDue(query, today, model);
    sqlite().bind_int(query.get(), 3, limit);
    while (query.step() == SQLITE_ROW) {
        const bool graded = sqlite().column_int(query.get(), 6) != 0;
        const double stability = sqlite().column_double(query.get(), 7);
        const qint64 lastDay = sqlite().column_int64(query.get(), 8);
        // Recall is computed from the same elapsed days and stored stability; an ungraded item
        // gets 0.
        items << DueItem{columnText(query, 0),
                         sqlite().column_int(query.get(), 1),
                         sqlite().column_int(query.get(), 2),
                         columnText(query, 3),
                         columnText(query, 4),
                         columnText(query, 5),
                         graded ? model.retrievability(double(today - lastDay), stability) : 0.0};
    }
    return items;
}

int dueCount(sqlite3* db, qint64 today, const MemoryModel& model) {
    const QByteArray sql = QByteArray("SELECT count(*)") + dueCondition;
    const SqliteStatement query(db, sql.constData());
    if (!query.isValid())
        return 0;
    bindDue(query, today, model);
    // The count is also 0 when the statement fails or returns no row.
    return query.step() == SQLITE_ROW ? sqlite().column_int(query.get(), 0) : 0;
}
