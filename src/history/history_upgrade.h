#pragma once

#include "history_store.h"
#include "practice_record.h"

#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

// Brings an older history up to date on a thread of its own from the program's start: over a long record it
// takes seconds (about 2 s for 100 000 runs), which the end of a lesson must not wait for. While it works,
// addRunToHistory hands it the runs that end, and it writes them after the upgrade, in order. Ended early
// (the program quits), it stops the upgrade at its next steps (one transaction, rolled back, done again at
// the next start) and writes the runs still waiting to a file of their own beside the history
// (pendingRunsPath), which the next upgrade adds to the history. One upgrade at a time.
class HistoryUpgrade : public QObject {
    Q_OBJECT
public:
    // Starts when the file is older than this program or runs are pending beside it; otherwise there is
    // nothing to do and appends stay as they were. `step` is told, on the upgrade's thread, "upgrading"
    // before the file is opened and "last look" when it has found no run waiting and is about to end, so
    // that tests can hold it there.
    explicit HistoryUpgrade(const QString& filePath, StoreStepHook step = {});
    // Stops the upgrade, writes the runs handed to it and waits for its thread.
    ~HistoryUpgrade() override;
    HistoryUpgrade(const HistoryUpgrade&) = delete;
    HistoryUpgrade& operator=(const HistoryUpgrade&) = delete;

    // True until the upgrade and every run handed to it are written.
    bool isRunning() const { return running; }
    // From here on the upgrade ends at its next steps; the runs handed to it are still written.
    void stop() { stopping = true; }
    // Waits until the upgrade and the runs handed to it are written.
    void wait();

    // Takes the run when an upgrade of that file is under way; false when the caller must write it itself.
    static bool takeRun(const QString& filePath, const PracticeRecord& record);

Q_SIGNALS:
    // A run handed over could not be written, told in the thread that made the upgrade.
    void troubled(HistoryTrouble trouble);

private:
    void work();
    void addPendingRuns(HistoryStore& store);
    QList<PracticeRecord> takeWaitingRuns();
    void write(const QList<PracticeRecord>& runs, bool upToDate);

    const QString path;
    const StoreStepHook step;
    std::atomic_bool stopping{false};
    std::atomic_bool running{false};
    // Guarded by one mutex with the upgrade under way (history_upgrade.cpp).
    QList<PracticeRecord> waiting;
    std::thread thread;
};

// The one way a run that ends goes into the history: handed to the upgrade of that file under way, which
// writes it after, or written now (appendToHistory). Answers as appendToHistory does.
bool addRunToHistory(const QString& filePath, const PracticeRecord& record, HistoryTrouble* trouble = nullptr,
                     StoreStepHook hook = {});

// Where runs that could not wait for an upgrade are kept until the next one: "history-pending.sqlite" beside
// "history.sqlite".
QString pendingRunsPath(const QString& historyFile);
