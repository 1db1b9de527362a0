#pragma once

#include "history_store.h"
#include "record_figures.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

// Reads the record's figures on a thread of its own, so that the window can show at once and the menu stays
// responsive however long the record. Its own read-only connection is made and closed on that thread.
class RecordReading : public QObject {
    Q_OBJECT
public:
    // Reads the names of the courses practised, from the lesson folder: the history keeps only their series.
    using CourseNameReader = std::function<CourseNames()>;

    // Starts at once; `step` is told "reading" on the reading thread before the file is opened, so that tests
    // can hold the reading there. `readCourseNames`, when given, runs on the reading thread too and names
    // each scored lesson's course.
    explicit RecordReading(const QString& filePath, QObject* parent = nullptr, StoreStepHook step = {},
                           CourseNameReader readCourseNames = {});
    // Cancels a reading still going and waits for its thread, which the cancelling ends within a few steps.
    ~RecordReading() override;
    RecordReading(const RecordReading&) = delete;
    RecordReading& operator=(const RecordReading&) = delete;

    // From here on the reading stops at its next steps and read() is not told.
    void cancel() { cancelled = true; }

Q_SIGNALS:
    // In the thread this object lives in, once the reading has ended uncancelled.
    void read(const RecordFigures& figures);

private:
    std::atomic_bool cancelled{false};
    RecordFigures figures;
    std::unique_ptr<QThread> thread;
};
