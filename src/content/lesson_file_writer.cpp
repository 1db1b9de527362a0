#include "lesson_file_writer.h"

#include "content/sqlite_statement.h"
#include "platform/file_rename.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

bool execute(sqlite3* db, const char* sql) {
    return sqlite().exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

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

bool writeRows(sqlite3* db, const QString& password, const QList<LessonRow>& rows) {
    const QByteArray key = password.toUtf8();
    if (sqlite().key(db, key.constData(), int(key.size())) != SQLITE_OK)
        return false;
    // Small columns before the blob: reading them never walks the blob's overflow pages.
    if (!execute(db, "BEGIN") ||
        !execute(db, "CREATE TABLE awaytable (lesson INTEGER NOT NULL, sentence TEXT NOT NULL, "
                     "normal INTEGER NOT NULL, male INTEGER NOT NULL, sound BLOB NOT NULL)"))
        return false;
    {
        const SqliteStatement insert(
            db, "INSERT INTO awaytable (lesson, sentence, normal, male, sound) VALUES (?, ?, ?, ?, ?)");
        if (!insert.isValid())
            return false;
        for (const LessonRow& row : rows) {
            if (!insertRow(insert, row))
                return false;
        }
    }
    // Lets a screen read every record's lesson from a few small pages instead of one page per recording.
    return execute(db, "CREATE INDEX awaytable_lesson ON awaytable (lesson)") && execute(db, "COMMIT");
}

// Builds the whole file under a temporary name; answers the engine's reason on failure.
QString writeDatabase(const QString& path, const QString& password, const QList<LessonRow>& rows) {
    sqlite3* db = nullptr;
    const int opened = sqlite().open_v2(QFile::encodeName(path).constData(), &db,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString reason;
    if (opened != SQLITE_OK || !writeRows(db, password, rows))
        reason = QString::fromUtf8(db ? sqlite().errmsg(db) : sqlite().errstr(opened));
    if (sqlite().close(db) != SQLITE_OK && reason.isEmpty())
        reason = QStringLiteral("the database could not be closed");
    return reason;
}

} // namespace

bool writeLessonFile(const QString& filePath, const QString& password, const QList<LessonRow>& rows,
                     QString* error) {
    const QFileInfo target(filePath);
    if (target.exists() || target.isSymLink())
        return fail(error, QStringLiteral("%1 already exists").arg(filePath));
    // A folder beside the target, so that the finished file only has to be renamed and nobody ever sees a
    // half-written lesson file under the real name. It is removed with whatever a failure left in it.
    QTemporaryDir workFolder(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!workFolder.isValid())
        return fail(error, QStringLiteral("cannot create a file in %1").arg(target.absolutePath()));
    const QString workFile = workFolder.filePath(target.fileName());
    const QString reason = writeDatabase(workFile, password, rows);
    if (!reason.isEmpty())
        return fail(error, QStringLiteral("cannot write %1: %2").arg(filePath, reason));
    if (!renameWithoutReplacing(workFile, filePath))
        return fail(error, QStringLiteral("cannot rename the finished file to %1").arg(filePath));
    return true;
}
