#include "due_count_reading.h"

#include "review_store.h"

#include <QThread>

DueCountReading::DueCountReading(const QString& historyFile, const QDate& today, const MemoryModel& model,
                                 QObject* parent)
    : QObject(parent) {
    // The count is written by the reading thread only until it finishes, and read here only after.
    thread.reset(QThread::create(
        [this, historyFile, today, model] { due = readDueCount(historyFile, today, model); }));
    connect(thread.get(), &QThread::finished, this, [this] { Q_EMIT counted(due); });
    thread->start();
}

DueCountReading::~DueCountReading() {
    thread->wait();
}
