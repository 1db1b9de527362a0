/*
 * Runs readRecordFigures on a thread made and started in the constructor, then names each scored
 * lesson's course when a course-name reader is given. The thread's finished signal emits read() in
 * this object's thread unless cancelled. The destructor cancels and waits, so the thread never
 * outlives `figures`.
 */
#include "record_reading.h"

#include <QThread>

namespace {

void nameCourses(ScoresByLesson& scores, const CourseNames& names) {
    for (LessonScores& lesson : scores.lessons)
        lesson.courseName = names.value(lesson.seriesCode);
}

} // namespace

RecordReading::RecordReading(const QString& filePath, QObject* parent, StoreStepHook step,
                             CourseNameReader readCourseNames)
    : QObject(parent) {
    // The figures are written by the reading thread only until it finishes, and read here only after.
    thread.reset(QThread::create([this, filePath, step = std::move(step), readCourseNames] {
        if (step)
            step("reading");
        figures = readRecordFigures(filePath, cancelled);
        // A cancelled reading's figures are partial and never emitted, so naming them is skipped.
        if (!readCourseNames || cancelled)
            return;
        const CourseNames names = readCourseNames();
        nameCourses(figures.dictation, names);
        nameCourses(figures.followReading, names);
    }));
    connect(thread.get(), &QThread::finished, this, [this] {
        if (!cancelled)
            Q_EMIT read(figures);
    });
    thread->start();
}

RecordReading::~RecordReading() {
    cancel();
    // Waiting here, before the members are destroyed, keeps the thread from writing into `figures`
    // after they are gone.
    thread->wait();
}
