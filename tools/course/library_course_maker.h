#pragma once

#include "library/course_maker.h"

// Makes courses with the course tool's own import and speak, keeping what the tool would print: its
// errors become the outcome's problem, its summary the outcome's counts and notes. It tells them in
// Chinese, the program's language.
class LibraryCourseMaker : public CourseMaker {
public:
    LibraryCourseMaker();
    PreparedCourse prepareRecordings(const ImportRequest& request, CourseProgress& progress) override;
    CourseOutcome writeRecordings(const ImportRequest& request, const PreparedCourse& prepared,
                                  CourseProgress& progress) override;
    QByteArray sentenceClip(const PreparedSentence& sentence) override;
    CourseOutcome speakText(const SpeakRequest& request, CourseProgress& progress) override;
    QString albumName(const QString& recordingPath) override;
};
