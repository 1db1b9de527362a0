#include "record_reading.h"

#include <QThread>

RecordReading::RecordReading(const QString& filePath, QObject* parent, StoreStepHook step) : QObject(parent) {
    // The figures are written by the reading thread only until it finishes, and read here only after.
    thread.reset(QThread::create([this, filePath, step = std::move(step)] {
        if (step)
            step("reading");
        figures = readRecordFigures(filePath, cancelled);
    }));
    connect(thread.get(), &QThread::finished, this, [this] {
        if (!cancelled)
            Q_EMIT read(figures);
    });
    thread->start();
}

RecordReading::~RecordReading() {
    cancel();
    thread->wait();
}
