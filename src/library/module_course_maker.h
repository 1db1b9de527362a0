#pragma once

#include "course_maker.h"

#include <mutex>

// The program's course maker: the course module (LAME, Flite and the cutting), loaded at the first course
// made, so that none of it slows the start. Without the module every course fails and says why.
class ModuleCourseMaker : public CourseMaker {
public:
    PreparedCourse prepareRecordings(const ImportRequest& request, CourseProgress& progress) override;
    CourseOutcome writeRecordings(const ImportRequest& request, const PreparedCourse& prepared,
                                  CourseProgress& progress) override;
    QByteArray sentenceClip(const PreparedSentence& sentence) override;
    CourseOutcome speakText(const SpeakRequest& request, CourseProgress& progress) override;
    // Without the module no tag is read.
    QString albumName(const QString& recordingPath) override;

private:
    CourseMaker* load();

    std::once_flag loaded;
    CourseMaker* moduleMaker = nullptr;
};
