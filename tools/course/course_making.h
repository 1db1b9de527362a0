#pragma once

#include "course_tally.h"
#include "library/course_maker.h"

// The work of import and speak, shared by the tool's commands and the program: lessons, sentences and
// notes go to `tally`, each sentence made is told to `progress`, which is asked before each whether to
// stop; errors are printed (the program captures them). `filePath` is given where the course goes. A
// course stopped or failed leaves nothing under its file's name.
CourseOutcome::End makeCourseFromText(const SpeakRequest& request, CourseTally& tally,
                                      CourseProgress& progress, QString& filePath);

// An import in two steps, so that the learner can see, hear and fix the sentences between them. Preparing
// reads, times and listens to the recordings into `prepared`, writing nothing; it fails, with the warnings
// printed, when times that do not fit are not accepted. Writing cuts the sentences as they then stand.
CourseOutcome::End prepareCourseFromRecordings(const ImportRequest& request, CourseProgress& progress,
                                               PreparedCourse& prepared);
CourseOutcome::End writeCourseFromRecordings(const ImportRequest& request, const PreparedCourse& prepared,
                                             CourseTally& tally, CourseProgress& progress, QString& filePath);

// The tool's progress: its lines on standard error say enough, and only a signal stops it.
class ConsoleProgress : public CourseProgress {
public:
    void sentenceDone(int, int) override {}
    bool cancelled() const override { return false; }
};
