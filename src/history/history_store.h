#pragma once

#include "practice_record.h"

#include <QList>
#include <QString>
#include <functional>

struct sqlite3;

// Told "before commit" while a run is written but not yet committed, so that tests can look or kill there.
using StoreStepHook = std::function<void(const char* step)>;

// The learner's practice history, a SQLite file in write-ahead-log mode. Each run is written in one
// transaction, so a killed program leaves every finished run and no part of another. The schema's version
// is the file's user_version; an older file is brought up to date when opened.
class HistoryStore {
public:
    static constexpr int schemaVersion = 2;

    // Opens the file, creating it (and its folder) when missing; isOpen() tells whether that worked.
    explicit HistoryStore(const QString& filePath, StoreStepHook hook = {});
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    bool isOpen() const { return db != nullptr; }
    // What went wrong last, for a line on stderr.
    const QString& problem() const { return lastProblem; }

    // False when the run could not be written; nothing of it is then stored.
    bool append(const PracticeRecord& record);
    // Every run, oldest first.
    QList<PracticeRecord> readAll();

private:
    bool open(const QString& filePath);
    int storedVersion();
    bool migrate();
    bool execute(const char* sql);
    bool commit();
    // Always false, so that a failed step can return it.
    bool rollBack();
    bool fail(const QString& what);
    bool insertRun(const PracticeRecord& record);
    bool insertDetails(qint64 run, const PracticeRecord& record);
    void readDetails(QList<PracticeRecord>& records, const QList<qint64>& ids);

    sqlite3* db = nullptr;
    StoreStepHook hook;
    QString lastProblem;
};

// The history file in the per-user data folder (~/.local/share/Lexorin/history.sqlite).
QString historyStorePath();

// The runs of a history file, oldest first; none when the file does not exist (it is not made) or cannot
// be read.
QList<PracticeRecord> readHistory(const QString& filePath);

// Appends a run to the history file; a store that cannot be opened or written costs one line on stderr and
// nothing else. True when the run was stored.
bool appendToHistory(const QString& filePath, const PracticeRecord& record);
