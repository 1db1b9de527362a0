#pragma once

#include "history/practice_record.h"

#include <QList>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;
struct ReviewItem;

// The review's part of the history file: every sentence outcome as it happened (review_outcomes), and each
// item's state derived from them (review_items), which rebuildItems makes again from the outcomes alone.
// Items are keyed by series, lesson, sentence hash and skill; the place in the lesson is kept as the last one
// known.
namespace ReviewTables {

// The statements of the schema step that adds the tables.
extern const char* const schema;

// Adds a run's outcomes (run 0: a change made by hand) and moves their items on, inside the caller's
// transaction. False when a row could not be written.
bool addOutcomes(sqlite3* db, qint64 run, const QString& series, int lesson,
                 const QList<SentenceOutcome>& outcomes);

// Makes outcomes from an older history's runs, one run at a time: the words dictation missed and the
// repetitions follow-reading scored. Inside the caller's transaction; false when interrupted or failed.
bool backFill(sqlite3* db);

// Forgets every item and replays all outcomes in the order they happened.
bool rebuildItems(sqlite3* db);

// An item's state from a row whose first columns are review_items' in_review, retired, graded, stability,
// difficulty, last_day, reviews and lapses, in that order.
ReviewItem itemFromRow(sqlite3_stmt* row);

} // namespace ReviewTables

// The local calendar day of a moment, as a Julian day number.
qint64 localDay(const QDateTime& moment);
