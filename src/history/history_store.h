#pragma once

#include "practice_record.h"

#include <QList>
#include <QString>
#include <atomic>
#include <functional>

class SqliteStatement;
struct sqlite3;

// Told "before commit" while a run is written but not yet committed, so that tests can look or kill there.
using StoreStepHook = std::function<void(const char* step)>;

// What keeps the history from being read whole or from taking new runs.
enum class HistoryTrouble {
    None,
    // Not all of it can be read; it is never written, so that nothing more of it is lost.
    Damaged,
    // Written by a newer program: read as far as this one understands it, never written.
    Newer,
    // On a read-only file, folder or medium: read, never written.
    ReadOnly,
    // Cannot be opened or written otherwise (a full disk, say).
    Unwritable,
};

// The trouble in a sentence for the learner, in Chinese; empty for None.
QString troubleText(HistoryTrouble trouble);

// The learner's practice history, a SQLite file in write-ahead-log mode. Each run is written in one
// transaction, so a killed program leaves every finished run and no part of another. The schema's version
// is the file's user_version; an older file is brought up to date when opened.
class HistoryStore {
public:
    static constexpr int schemaVersion = 7;

    enum class Access { ReadWrite, ReadOnly };

    // Opens the file for writing, creating it (and its folder) when missing and bringing an older one up to
    // date; isOpen() tells whether that worked. Read only, nothing is made or changed, and a file from a
    // newer program is read as far as its known tables go. Once `stopUpgrade` is set, bringing the file up
    // to date ends within a few steps, rolled back, and the store is not open.
    explicit HistoryStore(const QString& filePath, StoreStepHook hook = {}, Access access = Access::ReadWrite,
                          const std::atomic_bool* stopUpgrade = nullptr);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    bool isOpen() const { return db != nullptr; }
    // The open connection, for queries of their own (the record's figures); null when not open.
    sqlite3* connection() const { return db; }
    // What went wrong last, for a line on stderr.
    const QString& problem() const { return lastProblem; }
    // What went wrong last, for the learner.
    HistoryTrouble trouble() const { return lastTrouble; }

    // False when the run could not be written; nothing of it is then stored. SQLite's own checks keep it from
    // writing into a file cut short or otherwise damaged.
    bool append(const PracticeRecord& record);
    // True when a run of the same screen, series, lesson, start and end is stored.
    bool holds(const PracticeRecord& record);
    // Every run that can be read, oldest first; trouble() is Damaged when some could not be.
    QList<PracticeRecord> readAll();
    // Each run with its details, in the order they were recorded, one at a time: memory stays the same
    // however long the record. Stops where the file shows damage (trouble() is then Damaged).
    void forEachRun(const std::function<void(const PracticeRecord&)>& visit);

private:
    bool open(const QString& filePath, Access access, const std::atomic_bool* stopUpgrade);
    bool openForReading(const QString& filePath);
    bool useWriteAheadLog();
    int storedVersion();
    void judgeTrouble(const QString& filePath);
    bool migrate(const std::atomic_bool* stop);
    bool migrateInOneTransaction();
    bool execute(const char* sql);
    bool commit();
    // Always false, so that a failed step can return it.
    bool rollBack();
    bool fail(const QString& what);
    bool writeRun(const PracticeRecord& record);
    bool insertRun(const PracticeRecord& record);
    bool insertDetails(qint64 run, const PracticeRecord& record);
    bool insertSpoken(qint64 run, const PracticeRecord& record);
    bool insertRow(const SqliteStatement& statement);
    bool stepOrJudge(const SqliteStatement& statement);

    QString path;
    sqlite3* db = nullptr;
    StoreStepHook hook;
    QString lastProblem;
    HistoryTrouble lastTrouble = HistoryTrouble::None;
};

// The history file in the per-user data folder (~/.local/share/Lexorin/history.sqlite).
QString historyStorePath();

// The runs of a history file that can be read, oldest first, and what kept any out or keeps new runs out;
// none when the file does not exist (it is not made). The file is only read.
struct HistoryReading {
    QList<PracticeRecord> runs;
    HistoryTrouble trouble = HistoryTrouble::None;
};
HistoryReading readHistory(const QString& filePath);

// Appends a run to the history file now; a store that cannot be opened or written costs one line on stderr
// and nothing else. True when the run was stored; otherwise `trouble`, when given, says why. A run that ends
// goes through addRunToHistory (history_upgrade.h), which knows whether an upgrade must write it instead.
bool appendToHistory(const QString& filePath, const PracticeRecord& record, HistoryTrouble* trouble = nullptr,
                     StoreStepHook hook = {});
