/*
 * Writes and rebuilds the review tables. Each outcome is inserted into review_outcomes and then
 * folded into its item's row in review_items through afterOutcome, with the per-day due counts
 * moved in step when that table exists. ItemWriter prepares its statements once and is reused by
 * addOutcomes, backFill and rebuildItems, all inside the caller's transaction. backFill turns
 * older runs' word misses and spoken repetitions into outcomes one run at a time. rebuildItems
 * clears items and due days and replays the stored outcomes through apply alone, so no outcome
 * rows are added.
 */
#include "review_tables.h"

#include "content/sqlite_statement.h"
#include "review_due_days.h"
#include "review_grades.h"
#include "review_item.h"
#include "sentence_key.h"

namespace {

// Binds with the explicit byte length; SQLITE_TRANSIENT lets SQLite copy the text before the
// temporary array goes.
void bindText(const SqliteStatement& statement, int column, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite().bind_text(statement.get(), column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString columnText(const SqliteStatement& statement, int column) {
    // A NULL column gives a null pointer, which reads as an empty string.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite().column_text(statement.get(), column)));
}

bool stepDone(const SqliteStatement& statement) {
    const bool done = statement.step() == SQLITE_DONE;
    // Reset after every step so the same prepared statement can be bound and stepped again for the
    // next row.
    sqlite().reset(statement.get());
    return done;
}

// Where an outcome belongs.
struct ItemKey {
    QString series;
    int lesson = 0;
    QString hash;
    QString skill;
};

// Reads and writes items with statements prepared once, for runs by the thousand.
class ItemWriter {
public:
    // Whether the due-day table exists is checked once here; the counter is built either way but
    // only used when it does.
    explicit ItemWriter(sqlite3* db)
        : outcome(db, "INSERT INTO review_outcomes(run, series, lesson, position, text_hash, sentence, skill,"
                      " at_ms, grade, evidence) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          select(
              db,
              "SELECT in_review, retired, graded, stability, difficulty, last_day, reviews, lapses,"
              " position FROM review_items WHERE series = ? AND lesson = ? AND text_hash = ? AND skill = ?"),
          store(db,
                "INSERT OR REPLACE INTO review_items(series, lesson, text_hash, skill, position, sentence,"
                " in_review, retired, graded, stability, difficulty, last_day, reviews, lapses)"
                " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          keepsDueDays(ReviewDueDays::present(db)), dueDays(db) {}

    bool isValid() const {
        // The counter only has to be valid when the due-day table exists.
        return outcome.isValid() && select.isValid() && store.isValid() &&
               (!keepsDueDays || dueDays.isValid());
    }

    bool addOutcome(qint64 run, const ItemKey& key, const SentenceOutcome& result) {
        sqlite().bind_int64(outcome.get(), 1, run);
        bindText(outcome, 2, key.series);
        sqlite().bind_int(outcome.get(), 3, key.lesson);
        sqlite().bind_int(outcome.get(), 4, result.position);
        bindText(outcome, 5, key.hash);
        bindText(outcome, 6, result.sentence);
        bindText(outcome, 7, key.skill);
        sqlite().bind_int64(outcome.get(), 8, result.at.toMSecsSinceEpoch());
        sqlite().bind_int(outcome.get(), 9, result.grade);
        bindText(outcome, 10, result.evidence);
        // The outcome row is written first; its item is only moved on when that insert finished.
        return stepDone(outcome) && apply(key, result);
    }

    // Moves the outcome's item on; an item that stays out of review is not kept.
    bool apply(const ItemKey& key, const SentenceOutcome& result) {
        int position = result.position;
        // `position` starts as the outcome's own and is replaced by the stored one when the item
        // already has a row.
        const ReviewItem before = read(key, &position);
        const ReviewItem after = afterOutcome(before, result.grade, localDay(result.at), model);
        // Nothing is written when the item ends out of review, or when its state is unchanged and
        // the outcome brings no new place, e.g. stored place 5 with outcome place 0 or 5 is
        // skipped, but outcome place 3 rewrites the row with 3.
        if (after == ReviewItem{} ||
            (after == before && (result.position == 0 || result.position == position)))
            return true;
        bindKey(store, key);
        // Position 0 means the place is unknown: the stored place is kept, or 0 when the item had
        // no row.
        sqlite().bind_int(store.get(), 5, result.position > 0 ? result.position : position);
        bindText(store, 6, result.sentence);
        sqlite().bind_int(store.get(), 7, int(after.inReview));
        sqlite().bind_int(store.get(), 8, int(after.retired));
        sqlite().bind_int(store.get(), 9, int(after.graded));
        sqlite().bind_double(store.get(), 10, after.memory.stability);
        sqlite().bind_double(store.get(), 11, after.memory.difficulty);
        sqlite().bind_int64(store.get(), 12, after.lastDay);
        sqlite().bind_int(store.get(), 13, after.reviews);
        sqlite().bind_int(store.get(), 14, after.lapses);
        // The due-day counts move from the item's state before to its state after, so they stay
        // equal to the items' due days.
        return stepDone(store) && (!keepsDueDays || dueDays.move(before, after));
    }

private:
    void bindKey(const SqliteStatement& statement, const ItemKey& key) {
        bindText(statement, 1, key.series);
        sqlite().bind_int(statement.get(), 2, key.lesson);
        bindText(statement, 3, key.hash);
        bindText(statement, 4, key.skill);
    }

    // With no row the default item is answered and `position` is left untouched.
    ReviewItem read(const ItemKey& key, int* position) {
        bindKey(select, key);
        ReviewItem item;
        if (select.step() == SQLITE_ROW) {
            item = ReviewTables::itemFromRow(select.get());
            *position = sqlite().column_int(select.get(), 8);
        }
        // Reset even when no row came back, so the statement is ready for the next key.
        sqlite().reset(select.get());
        return item;
    }

    SqliteStatement outcome;
    SqliteStatement select;
    SqliteStatement store;
    // A history being brought up from before the due days were kept has them counted once its items are
    // all written.
    const bool keepsDueDays;
    ReviewDueDays::Counter dueDays;
    // Stability and difficulty do not depend on the desired retention: the default model serves every one.
    const MemoryModel model;
};

ItemKey keyOf(const QString& series, int lesson, const SentenceOutcome& outcome) {
    // The hash is of the normalised text, so sentences differing only in case or spacing share one
    // item.
    return {series, lesson, sentenceHash(outcome.sentence), outcome.skill};
}

bool addAll(ItemWriter& writer, qint64 run, const QString& series, int lesson,
            const QList<SentenceOutcome>& outcomes) {
    // Stops at the first failure; rows already written stay until the caller rolls the transaction
    // back.
    for (const SentenceOutcome& outcome : outcomes)
        if (!writer.addOutcome(run, keyOf(series, lesson, outcome), outcome))
            return false;
    return true;
}

// Walks the rows of one detail table joined with their run, in run order, and hands over each run gathered
// with `take`: memory holds one run. False when a step failed or was interrupted.
template <typename Take>
bool forEachOlderRun(sqlite3* db, const char* sql, PracticeKind screen, Take take, ItemWriter& writer) {
    // The query must give a run's rows together and put run id, series, lesson and end time in
    // columns 0 to 3; `take` reads the rest.
    const SqliteStatement rows(db, sql);
    if (!rows.isValid())
        return false;
    PracticeRecord run;
    qint64 runId = 0;
    const auto flush = [&] {
        // runId 0 means nothing has been gathered yet, so the first change of id flushes nothing.
        return runId == 0 || addAll(writer, runId, run.seriesCode, run.lesson, outcomesOfOlderRun(run));
    };
    int result = SQLITE_ROW;
    while ((result = rows.step()) == SQLITE_ROW) {
        const qint64 id = sqlite().column_int64(rows.get(), 0);
        // A new id flushes the run gathered so far before a fresh record is started for this one.
        if (id != runId) {
            if (!flush())
                return false;
            runId = id;
            run = PracticeRecord{};
            run.screen = screen;
            run.seriesCode = columnText(rows, 1);
            run.lesson = sqlite().column_int(rows.get(), 2);
            run.ended = QDateTime::fromMSecsSinceEpoch(sqlite().column_int64(rows.get(), 3), Qt::UTC);
        }
        take(run, rows);
    }
    // A step that ended in error returns false without flushing the last run.
    return result == SQLITE_DONE && flush();
}

} // namespace

namespace ReviewTables {

ReviewItem itemFromRow(sqlite3_stmt* row) {
    ReviewItem item;
    item.inReview = sqlite().column_int(row, 0) != 0;
    item.retired = sqlite().column_int(row, 1) != 0;
    item.graded = sqlite().column_int(row, 2) != 0;
    item.memory = {sqlite().column_double(row, 3), sqlite().column_double(row, 4)};
    item.lastDay = sqlite().column_int64(row, 5);
    item.reviews = sqlite().column_int(row, 6);
    item.lapses = sqlite().column_int(row, 7);
    return item;
}

// review_items is keyed by its four key columns without a rowid, so INSERT OR REPLACE overwrites
// the row of the same item; the indexes serve an item's outcomes in time order and a run's
// outcomes.
const char* const schema =
    "CREATE TABLE review_outcomes(id INTEGER PRIMARY KEY, run INTEGER NOT NULL, series TEXT NOT NULL,"
    " lesson INTEGER NOT NULL, position INTEGER NOT NULL, text_hash TEXT NOT NULL, sentence TEXT NOT NULL,"
    " skill TEXT NOT NULL, at_ms INTEGER NOT NULL, grade INTEGER NOT NULL, evidence TEXT NOT NULL);"
    "CREATE TABLE review_items(series TEXT NOT NULL, lesson INTEGER NOT NULL, text_hash TEXT NOT NULL,"
    " skill TEXT NOT NULL, position INTEGER NOT NULL, sentence TEXT NOT NULL, in_review INTEGER NOT NULL,"
    " retired INTEGER NOT NULL, graded INTEGER NOT NULL, stability REAL NOT NULL, difficulty REAL NOT NULL,"
    " last_day INTEGER NOT NULL, reviews INTEGER NOT NULL, lapses INTEGER NOT NULL,"
    " PRIMARY KEY(series, lesson, text_hash, skill)) WITHOUT ROWID;"
    "CREATE INDEX review_outcomes_item ON review_outcomes(series, lesson, text_hash, skill, at_ms);"
    "CREATE INDEX review_outcomes_run ON review_outcomes(run);";

bool addOutcomes(sqlite3* db, qint64 run, const QString& series, int lesson,
                 const QList<SentenceOutcome>& outcomes) {
    // No outcomes: true without preparing any statement.
    if (outcomes.isEmpty())
        return true;
    ItemWriter writer(db);
    return writer.isValid() && addAll(writer, run, series, lesson, outcomes);
}

// Dictation's and follow-reading's items never meet (one skill each), so each is filled in a pass of its own.
bool backFill(sqlite3* db) {
    // One writer serves both passes, so its statements are prepared once.
    ItemWriter writer(db);
    if (!writer.isValid())
        return false;
    const bool dictated = forEachOlderRun(
        db,
        "SELECT r.id, r.series, r.lesson, r.ended_ms, w.word, w.sentence FROM word_misses w"
        " JOIN runs r ON r.id = w.run WHERE r.screen = 'dictation' ORDER BY w.run, w.rowid",
        PracticeKind::Dictation,
        [](PracticeRecord& run, const SqliteStatement& row) {
            // Each missed word is kept with its sentence; outcomesOfOlderRun turns the gathered
            // misses into outcomes.
            run.wordMisses << WordMiss{columnText(row, 4), columnText(row, 5)};
        },
        writer);
    return dictated &&
           forEachOlderRun(
               db,
               "SELECT r.id, r.series, r.lesson, r.ended_ms, s.sentence, coalesce(s.score, -1)"
               " FROM spoken_repetitions s JOIN runs r ON r.id = s.run WHERE r.screen = 'follow-reading'"
               " ORDER BY s.id",
               PracticeKind::FollowReading,
               [](PracticeRecord& run, const SqliteStatement& row) {
                   // coalesce gives -1 for a repetition with no score, turned back into no score
                   // here, e.g. a NULL score becomes nullopt while 80 stays 80.
                   const int score = sqlite().column_int(row.get(), 5);
                   run.spoken << SpokenRepetition{
                       columnText(row, 4), score < 0 ? std::nullopt : std::optional(score), {}};
               },
               writer);
}

bool rebuildItems(sqlite3* db) {
    // review_due_days is cleared only when it exists, so the writer's counts start from nothing.
    if (sqlite().exec(db, "DELETE FROM review_items", nullptr, nullptr, nullptr) != SQLITE_OK ||
        (ReviewDueDays::present(db) &&
         sqlite().exec(db, "DELETE FROM review_due_days", nullptr, nullptr, nullptr) != SQLITE_OK))
        return false;
    ItemWriter writer(db);
    const SqliteStatement outcomes(db,
                                   "SELECT series, lesson, text_hash, skill, position, sentence, at_ms, grade"
                                   " FROM review_outcomes ORDER BY at_ms, id");
    if (!writer.isValid() || !outcomes.isValid())
        return false;
    int result = SQLITE_ROW;
    while ((result = outcomes.step()) == SQLITE_ROW) {
        const ItemKey key{columnText(outcomes, 0), sqlite().column_int(outcomes.get(), 1),
                          columnText(outcomes, 2), columnText(outcomes, 3)};
        SentenceOutcome outcome;
        outcome.position = sqlite().column_int(outcomes.get(), 4);
        outcome.sentence = columnText(outcomes, 5);
        outcome.at = QDateTime::fromMSecsSinceEpoch(sqlite().column_int64(outcomes.get(), 6), Qt::UTC);
        outcome.grade = sqlite().column_int(outcomes.get(), 7);
        // apply is called without addOutcome, so the replay leaves review_outcomes unchanged.
        if (!writer.apply(key, outcome))
            return false;
    }
    // A step that failed part way answers false rather than a half-rebuilt result.
    return result == SQLITE_DONE;
}

} // namespace ReviewTables

qint64 localDay(const QDateTime& moment) {
    // The day depends on the machine's time zone, e.g. 23:30 UTC already falls on the next day in
    // UTC+8.
    return moment.toLocalTime().date().toJulianDay();
}
