#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QThread;

// Reads the own name of the course in a lesson file on a thread of its own: opening the file derives its key,
// tens of milliseconds that no window waits for.
class CourseNameReading : public QObject {
    Q_OBJECT
public:
    // Starts at once.
    CourseNameReading(const QString& filePath, const QString& password, QObject* parent = nullptr);
    // Waits for the thread: a reading opens one file.
    ~CourseNameReading() override;
    CourseNameReading(const CourseNameReading&) = delete;
    CourseNameReading& operator=(const CourseNameReading&) = delete;

    // Returns once the file is closed again: a practice screen that takes the file finds it let go of.
    void waitUntilClosed();

Q_SIGNALS:
    // In the thread this object lives in; empty for a course without a name or a file that does not open.
    void read(const QString& courseName);

private:
    QString courseName;
    std::unique_ptr<QThread> thread;
};
