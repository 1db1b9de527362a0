#include "history_upgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <mutex>

namespace {

// Guards the upgrade under way and, while it runs, its waiting runs: a run is either taken before the upgrade
// has seen its last one, or left to the caller.
std::mutex upgradeMutex;
HistoryUpgrade* active = nullptr;

// The schema version in the file's header, read without SQLite, so that a history already up to date costs
// the start nothing; -1 when there is no database. The header may lag behind an upgrade committed to the
// write-ahead log and not yet copied back (the upgrade then finds nothing to do), never run ahead of one.
int headerVersion(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = file.read(64);
    if (header.size() < 64 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return -1;
    return int(qFromBigEndian<quint32>(header.constData() + 60));
}

bool needsUpgrade(const QString& filePath) {
    const int version = headerVersion(filePath);
    return (version >= 0 && version < HistoryStore::schemaVersion) ||
           QFileInfo::exists(pendingRunsPath(filePath));
}

void removeDatabase(const QString& filePath) {
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(filePath + QLatin1String(suffix));
}

} // namespace

QString pendingRunsPath(const QString& historyFile) {
    const QFileInfo history(historyFile);
    return history.dir().filePath(history.completeBaseName() + QStringLiteral("-pending.") +
                                  history.suffix());
}

HistoryUpgrade::HistoryUpgrade(const QString& filePath, StoreStepHook step)
    : path(filePath), step(std::move(step)) {
    if (!needsUpgrade(filePath))
        return;
    const std::lock_guard lock(upgradeMutex);
    if (active)
        return;
    active = this;
    running = true;
    thread = std::thread([this] { work(); });
}

HistoryUpgrade::~HistoryUpgrade() {
    stop();
    wait();
    const std::lock_guard lock(upgradeMutex);
    if (active == this)
        active = nullptr;
}

void HistoryUpgrade::wait() {
    if (thread.joinable())
        thread.join();
}

bool addRunToHistory(const QString& filePath, const PracticeRecord& record, HistoryTrouble* trouble,
                     StoreStepHook hook) {
    return HistoryUpgrade::takeRun(filePath, record) ||
           appendToHistory(filePath, record, trouble, std::move(hook));
}

bool HistoryUpgrade::takeRun(const QString& filePath, const PracticeRecord& record) {
    const std::lock_guard lock(upgradeMutex);
    if (!active || !active->running || active->path != filePath)
        return false;
    active->waiting << record;
    return true;
}

// The runs handed over so far; none ends the upgrade's work, and from then on callers write their own.
QList<PracticeRecord> HistoryUpgrade::takeWaitingRuns() {
    const std::lock_guard lock(upgradeMutex);
    QList<PracticeRecord> runs;
    runs.swap(waiting);
    if (runs.isEmpty()) {
        if (step)
            step("last look");
        running = false;
    }
    return runs;
}

void HistoryUpgrade::work() {
    if (step)
        step("upgrading");
    bool upToDate = false;
    {
        HistoryStore store(path, {}, HistoryStore::Access::ReadWrite, &stopping);
        upToDate = store.isOpen();
        if (upToDate)
            addPendingRuns(store);
    }
    for (QList<PracticeRecord> runs = takeWaitingRuns(); !runs.isEmpty(); runs = takeWaitingRuns())
        write(runs, upToDate);
}

// Runs kept beside the history by an upgrade that was stopped join it, oldest first. Each is added once:
// a kill after some were added and before the file went adds only the others the next time.
void HistoryUpgrade::addPendingRuns(HistoryStore& store) {
    const QString pendingPath = pendingRunsPath(path);
    if (!QFileInfo::exists(pendingPath))
        return;
    bool allAdded = true;
    {
        HistoryStore pending(pendingPath, {}, HistoryStore::Access::ReadOnly);
        pending.forEachRun([&](const PracticeRecord& run) {
            if (!store.holds(run) && !store.append(run))
                allAdded = false;
        });
        allAdded = allAdded && pending.isOpen() && pending.trouble() == HistoryTrouble::None;
    }
    if (allAdded)
        removeDatabase(pendingPath);
}

// Into the history once it is up to date; beside it when the upgrade was stopped, so that quitting does not
// wait for it; into the history otherwise too, which then tells what keeps them out.
void HistoryUpgrade::write(const QList<PracticeRecord>& runs, bool upToDate) {
    const QString target = !upToDate && stopping ? pendingRunsPath(path) : path;
    HistoryStore store(target);
    for (const PracticeRecord& run : runs) {
        if (store.append(run))
            continue;
        qWarning("Lexorin: a practice run could not be added to the history %s: %s", qPrintable(target),
                 qPrintable(store.problem()));
        Q_EMIT troubled(store.trouble() == HistoryTrouble::None ? HistoryTrouble::Unwritable
                                                                : store.trouble());
    }
}
