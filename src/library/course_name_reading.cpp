#include "course_name_reading.h"

#include "content/lesson_file_counts.h"

#include <QThread>

CourseNameReading::CourseNameReading(const QString& filePath, const QString& password, QObject* parent)
    : QObject(parent) {
    // The name is written by the reading thread only until it finishes, and read here only after.
    thread.reset(QThread::create([this, filePath, password] {
        if (const std::optional<LessonFileCounts> counts = readLessonFileCounts(filePath, password))
            courseName = counts->courseName;
    }));
    connect(thread.get(), &QThread::finished, this, [this] { Q_EMIT read(courseName); });
    thread->start();
}

CourseNameReading::~CourseNameReading() {
    waitUntilClosed();
}

void CourseNameReading::waitUntilClosed() {
    thread->wait();
}
