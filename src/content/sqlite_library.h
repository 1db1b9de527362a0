#pragma once

#include <sqlite3.h>

// SQLCipher, opened when the first lesson file or the history is, not at the program's start: mapping it and
// libcrypto cost the start ~3 ms and 1.6 MiB that showing the menu does not need. Each member is the SQLite
// function of its name.
struct SqliteLibrary {
    decltype(&sqlite3_open_v2) open_v2;
    decltype(&sqlite3_close) close;
    decltype(&sqlite3_key) key;
    decltype(&sqlite3_exec) exec;
    decltype(&sqlite3_busy_timeout) busy_timeout;
    decltype(&sqlite3_errcode) errcode;
    decltype(&sqlite3_errmsg) errmsg;
    decltype(&sqlite3_errstr) errstr;
    decltype(&sqlite3_last_insert_rowid) last_insert_rowid;
    decltype(&sqlite3_prepare_v2) prepare_v2;
    decltype(&sqlite3_step) step;
    decltype(&sqlite3_reset) reset;
    decltype(&sqlite3_finalize) finalize;
    decltype(&sqlite3_progress_handler) progress_handler;
    decltype(&sqlite3_bind_int) bind_int;
    decltype(&sqlite3_bind_int64) bind_int64;
    decltype(&sqlite3_bind_double) bind_double;
    decltype(&sqlite3_bind_text) bind_text;
    decltype(&sqlite3_bind_blob) bind_blob;
    decltype(&sqlite3_column_int) column_int;
    decltype(&sqlite3_column_int64) column_int64;
    decltype(&sqlite3_column_double) column_double;
    decltype(&sqlite3_column_text) column_text;
    decltype(&sqlite3_column_blob) column_blob;
    decltype(&sqlite3_column_bytes) column_bytes;
};

// The library, loaded at the first call. One that cannot be loaded ends the program with a message, as a
// missing linked library would have.
const SqliteLibrary& sqlite();
