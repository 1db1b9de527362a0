#pragma once

#include "course_tally.h"
#include "library/course_maker.h"

// The work of import and speak, shared by the tool's commands and the program: lessons, sentences and
// notes go to `tally`, each sentence made is told to `progress`, which is asked before each whether to
// stop; errors are printed (the program captures them). `filePath` is given where the course goes. A
// course stopped or failed leaves nothing under its file's name.
CourseOutcome::End makeCourseFromRecordings(const ImportRequest& request, CourseTally& tally,
                                            CourseProgress& progress, QString& filePath);
CourseOutcome::End makeCourseFromText(const SpeakRequest& request, CourseTally& tally,
                                      CourseProgress& progress, QString& filePath);

// The tool's progress: its lines on standard error say enough, and only a signal stops it.
class ConsoleProgress : public CourseProgress {
public:
    void sentenceDone(int, int) override {}
    bool cancelled() const override { return false; }
};
