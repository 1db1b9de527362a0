/*
 * Loads SQLCipher at run time by its configured file name and resolves every SQLite function the
 * program calls into one SqliteLibrary. sqlite() does this at its first call through a
 * function-local static. C++ makes that initialisation happen once, even when several threads call
 * it first. A library or symbol that cannot be found ends the program through qFatal, so callers
 * never see a null function.
 */
#include "sqlite_library.h"

#include <QtGlobal>
#include <dlfcn.h>

namespace {

// Function is deduced from the member passed, so each pointer gets the exact type of its SQLite
// function. dlsym returns null for a name the library does not export.
template <typename Function> void resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        qFatal("Lexorin: %s has no %s", LEXORIN_SQLCIPHER_LIBRARY, name);
}

SqliteLibrary load() {
    // Kept loaded until the program ends: connections may be open at any time.
    void* library = dlopen(LEXORIN_SQLCIPHER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        qFatal("Lexorin: cannot load %s: %s", LEXORIN_SQLCIPHER_LIBRARY, dlerror());
    // Value-initialised, so every member is null until resolve fills it.
    SqliteLibrary functions{};
    resolve(library, "sqlite3_open_v2", functions.open_v2);
    resolve(library, "sqlite3_close", functions.close);
    resolve(library, "sqlite3_key", functions.key);
    resolve(library, "sqlite3_exec", functions.exec);
    resolve(library, "sqlite3_busy_timeout", functions.busy_timeout);
    resolve(library, "sqlite3_errcode", functions.errcode);
    resolve(library, "sqlite3_errmsg", functions.errmsg);
    resolve(library, "sqlite3_errstr", functions.errstr);
    resolve(library, "sqlite3_last_insert_rowid", functions.last_insert_rowid);
    resolve(library, "sqlite3_prepare_v2", functions.prepare_v2);
    resolve(library, "sqlite3_step", functions.step);
    resolve(library, "sqlite3_reset", functions.reset);
    resolve(library, "sqlite3_finalize", functions.finalize);
    resolve(library, "sqlite3_progress_handler", functions.progress_handler);
    resolve(library, "sqlite3_bind_int", functions.bind_int);
    resolve(library, "sqlite3_bind_int64", functions.bind_int64);
    resolve(library, "sqlite3_bind_double", functions.bind_double);
    resolve(library, "sqlite3_bind_text", functions.bind_text);
    resolve(library, "sqlite3_bind_blob", functions.bind_blob);
    resolve(library, "sqlite3_column_int", functions.column_int);
    resolve(library, "sqlite3_column_int64", functions.column_int64);
    resolve(library, "sqlite3_column_double", functions.column_double);
    resolve(library, "sqlite3_column_text", functions.column_text);
    resolve(library, "sqlite3_column_blob", functions.column_blob);
    resolve(library, "sqlite3_column_bytes", functions.column_bytes);
    return functions;
}

} // namespace

const SqliteLibrary& sqlite() {
    // Built once. Later calls return the same table.
    static const SqliteLibrary library = load();
    return library;
}
