#include "library_course_maker.h"

#include "console.h"
#include "course_making.h"
#include "course_messages.h"
#include "recording_tags.h"

namespace {

template <typename Request, typename Make>
CourseOutcome makeCourse(const Request& request, CourseProgress& progress, Make make) {
    const CapturedOutput output;
    CourseTally tally;
    CourseOutcome outcome;
    outcome.end = make(request, tally, progress, outcome.filePath);
    outcome.problem = output.errors.join(u'\n');
    outcome.timesDoNotFit = tally.timesDidNotFit();
    outcome.lessons = tally.lessonCount();
    outcome.sentences = tally.sentenceCount();
    outcome.recordingMs = tally.recordingMs();
    outcome.notes = tally.notes();
    outcome.notesNotKept = tally.notesNotKept();
    outcome.checks = tally.checks();
    return outcome;
}

} // namespace

LibraryCourseMaker::LibraryCourseMaker() {
    speakChinese();
}

CourseOutcome LibraryCourseMaker::importRecordings(const ImportRequest& request, CourseProgress& progress) {
    return makeCourse(request, progress, makeCourseFromRecordings);
}

CourseOutcome LibraryCourseMaker::speakText(const SpeakRequest& request, CourseProgress& progress) {
    return makeCourse(request, progress, makeCourseFromText);
}

QString LibraryCourseMaker::albumName(const QString& recordingPath) {
    return recordingAlbum(recordingPath);
}
