/*
 * Builds a new encrypted lesson file. The constructor opens a fresh database, sets the key, begins
 * one transaction and creates the lesson table. add() then inserts rows through one prepared
 * statement, and finish() adds the lesson index and the optional course table, commits and closes.
 * The first failure records its reason and closes the connection, so every later call answers
 * false. The destructor removes a file it created but never finished. writeLessonFile runs a
 * writer in a temporary folder beside the target and renames the result into place only after
 * finish() succeeds.
 */
#include "lesson_file_writer.h"

#include "content/sqlite_statement.h"
#include "platform/file_rename.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

bool execute(sqlite3* db, const char* sql) {
    return sqlite().exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The one statement is reset and bound again for each row. The text is bound transient, so SQLite
// copies it. The blob is bound static, which holds only because row.sound stays alive until step()
// returns.
bool insertRow(const SqliteStatement& insert, const LessonRow& row) {
    sqlite3_stmt* statement = insert.get();
    const QByteArray sentence = row.sentence.toUtf8();
    sqlite().reset(statement);
    sqlite().bind_int(statement, 1, row.lesson);
    sqlite().bind_text(statement, 2, sentence.constData(), int(sentence.size()), SQLITE_TRANSIENT);
    sqlite().bind_int(statement, 3, row.normal ? 1 : 0);
    sqlite().bind_int(statement, 4, row.male ? 1 : 0);
    // constData() is never null, so an empty recording is stored as an empty blob, not as NULL.
    sqlite().bind_blob(statement, 5, row.sound.constData(), int(row.sound.size()), SQLITE_STATIC);
    return insert.step() == SQLITE_DONE;
}

// The key is set before any statement reads or writes the file. The BEGIN started here stays open
// until finish() commits, so every row goes into one transaction.
bool createTable(sqlite3* db, const QString& password) {
    const QByteArray key = password.toUtf8();
    if (sqlite().key(db, key.constData(), int(key.size())) != SQLITE_OK)
        return false;
    // Small columns before the blob: reading them never walks the blob's overflow pages.
    return execute(db, "BEGIN") &&
           execute(db, "CREATE TABLE awaytable (lesson INTEGER NOT NULL, sentence TEXT NOT NULL, "
                       "normal INTEGER NOT NULL, male INTEGER NOT NULL, sound BLOB NOT NULL)");
}

bool nameCourse(sqlite3* db, const QString& courseName) {
    if (!execute(db, "CREATE TABLE lexorin_course (name TEXT NOT NULL)"))
        return false;
    const SqliteStatement insert(db, "INSERT INTO lexorin_course (name) VALUES (?)");
    const QByteArray name = courseName.toUtf8();
    sqlite().bind_text(insert.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    return insert.step() == SQLITE_DONE;
}

} // namespace

LessonFileWriter::LessonFileWriter(const QString& filePath, const QString& password) : filePath(filePath) {
    const QFileInfo target(filePath);
    // A symlink is refused even when it dangles, because exists() follows the link and answers
    // false for a broken one.
    if (target.exists() || target.isSymLink()) {
        reason = QStringLiteral("%1 already exists").arg(filePath);
        return;
    }
    const int opened = sqlite().open_v2(QFile::encodeName(filePath).constData(), &db,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // created is true only once open succeeded, so the destructor deletes only a file this writer
    // opened.
    created = opened == SQLITE_OK;
    if (!created) {
        // A failed open can still return a handle that carries the message; without one, the
        // result code's text is used.
        reason = QString::fromUtf8(db ? sqlite().errmsg(db) : sqlite().errstr(opened));
        close();
        return;
    }
    if (!createTable(db, password)) {
        fail();
        return;
    }
    insert = std::make_unique<SqliteStatement>(
        db, "INSERT INTO awaytable (lesson, sentence, normal, male, sound) VALUES (?, ?, ?, ?, ?)");
    if (!insert->isValid())
        fail();
}

LessonFileWriter::~LessonFileWriter() {
    close();
    if (created && !finished)
        QFile::remove(filePath);
}

bool LessonFileWriter::add(const LessonRow& row) {
    if (!reason.isEmpty())
        return false;
    // fail() always answers false, so a failed insert records its reason and returns false in one
    // step.
    return insertRow(*insert, row) || fail();
}

bool LessonFileWriter::finish(const QString& courseName) {
    if (!reason.isEmpty())
        return false;
    // The prepared statement is finalized here, so no statement is left open when the connection
    // is closed below.
    insert.reset();
    // Lets a screen read every record's lesson from a few small pages instead of one page per recording.
    if (!execute(db, "CREATE INDEX awaytable_lesson ON awaytable (lesson)") ||
        (!courseName.isEmpty() && !nameCourse(db, courseName)) || !execute(db, "COMMIT"))
        return fail();
    // After a failed close, db is still cleared and finished stays false, so the destructor
    // removes the incomplete file.
    const int closed = sqlite().close(db);
    db = nullptr;
    if (closed != SQLITE_OK) {
        reason = QStringLiteral("the database could not be closed");
        return false;
    }
    finished = true;
    return true;
}

bool LessonFileWriter::fail() {
    // Only the first reason is kept; later failures do not overwrite it.
    if (reason.isEmpty())
        reason = QString::fromUtf8(db ? sqlite().errmsg(db) : "the file is closed");
    close();
    return false;
}

// Clearing db makes a second call, from fail() and then the destructor, leave the connection
// alone.
void LessonFileWriter::close() {
    insert.reset();
    if (db)
        sqlite().close(db);
    db = nullptr;
}

bool writeLessonFile(const QString& filePath, const QString& password, const QList<LessonRow>& rows,
                     QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QFileInfo target(filePath);
    if (target.exists() || target.isSymLink())
        return fail(QStringLiteral("%1 already exists").arg(filePath));
    // A folder beside the target, so that the finished file only has to be renamed and nobody ever sees a
    // half-written lesson file under the real name. It is removed with whatever a failure left in it.
    QTemporaryDir workFolder(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!workFolder.isValid())
        return fail(QStringLiteral("cannot create a file in %1").arg(target.absolutePath()));
    const QString workFile = workFolder.filePath(target.fileName());
    // If the constructor failed, every add() answers false and finish() returns the constructor's
    // reason.
    LessonFileWriter writer(workFile, password);
    // Writing stops at the first failed row, and finish() then reports that row's reason.
    for (const LessonRow& row : rows) {
        if (!writer.add(row))
            break;
    }
    if (!writer.finish())
        return fail(QStringLiteral("cannot write %1: %2").arg(filePath, writer.error()));
    // The rename does not replace, so a file that appeared at filePath in the meantime is kept and
    // this call fails; the temporary folder then removes the work file.
    if (!renameWithoutReplacing(workFile, filePath))
        return fail(QStringLiteral("cannot rename the finished file to %1").arg(filePath));
    return true;
}
