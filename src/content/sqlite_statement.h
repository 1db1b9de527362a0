#pragma once

#include "content/sqlite_library.h"

// A prepared statement that is finalized on every way out of the scope that made it.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql) { sqlite().prepare_v2(db, sql, -1, &statement, nullptr); }
    ~SqliteStatement() { sqlite().finalize(statement); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isValid() const { return statement != nullptr; }
    sqlite3_stmt* get() const { return statement; }
    int step() const { return statement ? sqlite().step(statement) : SQLITE_MISUSE; }

private:
    sqlite3_stmt* statement = nullptr;
};
