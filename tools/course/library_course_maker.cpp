/*
 * Runs the course tool's import and speak behind the program's CourseMaker interface. Each step
 * runs while a CapturedOutput is alive, and the errors gathered in it are joined into the
 * outcome's problem. Recordings are prepared first and written later from the PreparedCourse;
 * writing and speaking also fill a CourseTally, whose counts and notes are copied into the
 * outcome. A sentence's clip is cut again from its prepared audio and handed back as mono WAV
 * bytes.
 */
#include "library_course_maker.h"

#include "clip_reader.h"
#include "console.h"
#include "content/wav_file.h"
#include "course_making.h"
#include "course_messages.h"
#include "recording_tags.h"

namespace {

// Shared by writing and speaking. The captured output is declared before make runs so errors
// printed during it are gathered. make sets the outcome's end and file path, and the tally gives
// every other field.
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

// The language is set once, when the maker is made, so every outcome's problem and notes are in
// Chinese.
LibraryCourseMaker::LibraryCourseMaker() {
    speakChinese();
}

PreparedCourse LibraryCourseMaker::prepareRecordings(const ImportRequest& request, CourseProgress& progress) {
    const CapturedOutput output;
    PreparedCourse prepared;
    prepared.outcome.end = prepareCourseFromRecordings(request, progress, prepared);
    prepared.outcome.problem = output.errors.join(u'\n');
    return prepared;
}

CourseOutcome LibraryCourseMaker::writeRecordings(const ImportRequest& request,
                                                  const PreparedCourse& prepared, CourseProgress& progress) {
    return makeCourse(request, progress,
                      [&prepared](const ImportRequest& request, CourseTally& tally, CourseProgress& progress,
                                  QString& filePath) {
                          return writeCourseFromRecordings(request, prepared, tally, progress, filePath);
                      });
}

// A clip that cannot be read gives an empty byte array, and the reader's error text is dropped.
QByteArray LibraryCourseMaker::sentenceClip(const PreparedSentence& sentence) {
    ClipReader reader(sentence.audioPath);
    QString error;
    const std::optional<std::span<const qint16>> samples =
        reader.clip(sentence.firstSample, sentence.sampleCount, &error);
    return samples ? monoWav(*samples, reader.sampleRate()) : QByteArray();
}

CourseOutcome LibraryCourseMaker::speakText(const SpeakRequest& request, CourseProgress& progress) {
    return makeCourse(request, progress, makeCourseFromText);
}

QString LibraryCourseMaker::albumName(const QString& recordingPath) {
    return recordingAlbum(recordingPath);
}
