/*
 * Keeps review_due_days in step with review_items. create makes the table, present checks for it,
 * fill counts every in-review item into it, and Counter moves counts when an item changes by
 * taking the old state's share off and adding the new state's. Rows are keyed by the Julian day
 * dueDay gives at the default model, and learned counts use the same model.
 */
#include "review_due_days.h"

#include "review_figures.h"
#include "review_tables.h"

#include <QByteArray>

namespace {

// The counts are those at 90 % retention, which every figure of review is drawn at.
const MemoryModel& defaultModel() {
    static const MemoryModel model;
    return model;
}

bool isLearned(const ReviewItem& item) {
    // Learned means graded and, at 90 % retention, scheduled at least learnedFromDays ahead.
    return item.graded && defaultModel().intervalDays(item.memory.stability) >= learnedFromDays;
}

bool stepOnce(const SqliteStatement& statement) {
    // The reset lets the prepared statement run again with new bindings; only SQLITE_DONE counts
    // as success.
    const bool done = statement.step() == SQLITE_DONE;
    sqlite().reset(statement.get());
    return done;
}

} // namespace

namespace ReviewDueDays {

const char* const schema =
    "CREATE TABLE review_due_days(day INTEGER PRIMARY KEY, items INTEGER NOT NULL, learned INTEGER NOT NULL)";

bool create(sqlite3* db, bool temporary) {
    QByteArray statement(schema);
    // A temporary table is the same schema with only its opening words changed.
    if (temporary)
        statement.replace("CREATE TABLE", "CREATE TEMP TABLE");
    return sqlite().exec(db, statement.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool present(sqlite3* db) {
    const SqliteStatement table(
        db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'review_due_days'");
    return table.step() == SQLITE_ROW;
}

bool fill(sqlite3* db) {
    Counter counter(db);
    const SqliteStatement items(db, "SELECT in_review, retired, graded, stability, difficulty, last_day,"
                                    " reviews, lapses FROM review_items WHERE in_review");
    if (!counter.isValid() || !items.isValid())
        return false;
    int result = SQLITE_ROW;
    // The first failed move stops the fill; a step ending in an error rather than SQLITE_DONE also
    // gives false.
    while ((result = items.step()) == SQLITE_ROW)
        if (!counter.move(ReviewItem{}, ReviewTables::itemFromRow(items.get())))
            return false;
    return result == SQLITE_DONE;
}

Counter::Counter(sqlite3* db)
    : insertMissing(db, "INSERT OR IGNORE INTO review_due_days(day, items, learned) VALUES(?1, 0, 0)"),
      change(db, "UPDATE review_due_days SET items = items + ?2, learned = learned + ?3 WHERE day = ?1"),
      dropEmpty(db, "DELETE FROM review_due_days WHERE day = ?1 AND items = 0") {}

bool Counter::isValid() const {
    return insertMissing.isValid() && change.isValid() && dropEmpty.isValid();
}

bool Counter::move(const ReviewItem& before, const ReviewItem& after) {
    // A failed removal skips the addition.
    return add(before, -1) && add(after, 1);
}

// An item out of review is counted nowhere; a day left without items has no row.
bool Counter::add(const ReviewItem& item, int by) {
    if (!item.inReview)
        return true;
    const qint64 day = dueDay(item, defaultModel());
    // All three statements take the day as parameter 1.
    for (const SqliteStatement* statement : {&insertMissing, &change, &dropEmpty})
        sqlite().bind_int64(statement->get(), 1, day);
    sqlite().bind_int(change.get(), 2, by);
    sqlite().bind_int(change.get(), 3, isLearned(item) ? by : 0);
    // The order matters: the insert makes a zero row so the update has one to change, and the
    // delete then drops the row once items reaches zero, as when the last item due on a day moves
    // away.
    return stepOnce(insertMissing) && stepOnce(change) && stepOnce(dropEmpty);
}

} // namespace ReviewDueDays
