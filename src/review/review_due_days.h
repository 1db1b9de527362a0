#pragma once

#include "content/sqlite_statement.h"
#include "review_item.h"

struct sqlite3;

// How many items in review fall due on each day and how many of those are learned, kept beside the items so
// that the record reads a row a day rather than every item. Each change of an item moves its count in the
// same transaction.
namespace ReviewDueDays {

// The statement of the schema step that adds the table.
extern const char* const schema;

// Makes the table; a temporary one is the connection's own and hides the file's.
bool create(sqlite3* db, bool temporary);
bool present(sqlite3* db);
// Counts the items stored into a freshly made table; false when they could not all be read.
bool fill(sqlite3* db);

// Moves an item's count from its state before a change to its state after, with statements prepared once.
class Counter {
public:
    explicit Counter(sqlite3* db);
    bool isValid() const;
    bool move(const ReviewItem& before, const ReviewItem& after);

private:
    bool add(const ReviewItem& item, int by);

    SqliteStatement insertMissing;
    SqliteStatement change;
    SqliteStatement dropEmpty;
};

} // namespace ReviewDueDays
