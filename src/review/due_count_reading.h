#pragma once

#include "memory_model.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <memory>

class QThread;

// Counts the items due today on a thread of its own, so that nothing waits for the history file.
class DueCountReading : public QObject {
    Q_OBJECT
public:
    // Starts at once.
    DueCountReading(const QString& historyFile, const QDate& today, const MemoryModel& model,
                    QObject* parent = nullptr);
    // Waits for the thread: a count is a single query.
    ~DueCountReading() override;
    DueCountReading(const DueCountReading&) = delete;
    DueCountReading& operator=(const DueCountReading&) = delete;

Q_SIGNALS:
    // In the thread this object lives in.
    void counted(int due);

private:
    int due = 0;
    std::unique_ptr<QThread> thread;
};
