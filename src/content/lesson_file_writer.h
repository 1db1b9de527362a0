#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

// One sentence of a lesson file, in stored order.
struct LessonRow {
    int lesson = 1;
    QString sentence;
    bool normal = true;
    bool male = true;
    QByteArray sound;
};

struct sqlite3;
class SqliteStatement;

// Writes a new lesson file row by row, so that a course of any length never has to be held whole. The file
// is complete only once finish() succeeds; a writer that goes before removes what it wrote. Never replaces
// an existing file.
class LessonFileWriter {
public:
    LessonFileWriter(const QString& filePath, const QString& password);
    ~LessonFileWriter();
    LessonFileWriter(const LessonFileWriter&) = delete;
    LessonFileWriter& operator=(const LessonFileWriter&) = delete;

    // Each answers false once anything failed; error() then tells why.
    bool add(const LessonRow& row);
    // The learner's own name for the course, kept in a table of its own ("lexorin_course"), which readers
    // that know only the lesson table pass by; none when empty.
    bool finish(const QString& courseName = {});
    QString error() const { return reason; }

private:
    bool fail();
    void close();

    QString filePath;
    sqlite3* db = nullptr;
    std::unique_ptr<SqliteStatement> insert;
    QString reason;
    bool created = false;
    bool finished = false;
};

// Writes a new lesson file holding the rows in the given order. Never replaces an existing file.
// On failure returns false with a reason in error (the file is then not left behind).
bool writeLessonFile(const QString& filePath, const QString& password, const QList<LessonRow>& rows,
                     QString* error = nullptr);
