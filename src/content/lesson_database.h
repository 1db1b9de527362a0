#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

struct sqlite3;
class SettingsStore;

// Why a lesson file could not be opened.
enum class LessonFileError { None, Missing, NotALessonFile, WrongPassword, MissingTable };

// A short Chinese sentence a screen can show the learner; empty for None.
QString lessonFileErrorMessage(LessonFileError error);

// The password of the lesson files: the build's value, unless the "lessonfiles"/"password" setting holds one.
QString lessonFilePassword(const SettingsStore& settings);

// First and last record (1-based positions in stored order) of one lesson.
struct LessonRange {
    int firstRecord = 0;
    int lastRecord = 0;
    int sentenceCount() const { return lastRecord - firstRecord + 1; }
};

// A practice screen's read-only connection to the active lesson file, with a current record.
class LessonDatabase {
public:
    LessonDatabase() = default;
    ~LessonDatabase();
    LessonDatabase(const LessonDatabase&) = delete;
    LessonDatabase& operator=(const LessonDatabase&) = delete;

    // Opens the file and reads the lesson of every record; the current record is then the first one.
    LessonFileError openLessonDatabase(const QString& filePath, const QString& password);
    bool isOpen() const { return db != nullptr; }

    // The range of a lesson, given the series' lesson count and sentence count. The current record becomes
    // the lesson's first. Nothing when the lesson has no records; the current record then stays where it was.
    std::optional<LessonRange> findLessonRange(double lesson, double lessonCount, double seriesRecordCount);

    // Moves to record p (1-based), kept within the records of the file.
    void goToRecord(int position);
    // Moves to the next record; stays on the last one and answers false there.
    bool nextRecord();
    int currentRecord() const { return current; }
    int recordCount() const { return int(rowIds.size()); }
    // The lesson numbers present in the file, ascending (for telling the learner which exist).
    QList<int> lessonNumbers() const;
    // The name the learner gave the course when it was made; empty for a file without one.
    QString courseName() const;

    // "lesson", "sentence", "normal", "male" or "sound" of the current record; invalid when unknown.
    QVariant fieldValue(const QString& field) const;
    QString sentence() const { return fieldValue(QStringLiteral("sentence")).toString(); }
    bool normal() const { return fieldValue(QStringLiteral("normal")).toBool(); }
    QByteArray sound() const { return fieldValue(QStringLiteral("sound")).toByteArray(); }

    void closeLessonDatabase();

private:
    sqlite3* db = nullptr;
    QList<qint64> rowIds;
    QList<int> lessons;
    int current = 0;
};
