/*
 * Turns a course text file into a lesson file of spoken sentences. makeCourseFromText reads and
 * checks the text, prepares the target, and records dropped lines and warnings in the tally.
 * speakSentences then has Flite speak each sentence, encodes it as mono MP3 and adds it to the
 * course file. The file is finished with the course name only when every sentence was made.
 * speakText runs all this with console progress and prints the tally on success.
 */
#include "console.h"
#include "course_commands.h"
#include "course_making.h"
#include "course_messages.h"
#include "course_output.h"
#include "course_tally.h"
#include "course_text.h"
#include "mp3_encoder.h"
#include "speech_voice.h"
#include "text_decoding.h"

#include <QFile>

namespace {

// The text's lessons and sentences; nothing, with the reason printed, when it cannot be read or is wrong.
std::optional<CourseText> readText(const QString& path) {
    QString error;
    const std::optional<DecodedText> decoded = readCourseTextFile(path, &error);
    if (!decoded) {
        printError(CourseMessages::tr("%1: cannot read: %2").arg(shownFile(path), error));
        return std::nullopt;
    }
    CourseText text = readCourseText(decoded->text);
    // Decoding warnings are placed before the parser's, so they are listed first.
    text.warnings = decoded->warnings + text.warnings;
    if (!text.problem.isEmpty()) {
        printLineProblem(path, text.problemLine, text.problem);
        return std::nullopt;
    }
    // Rejecting an empty list here lets speakSentences read the last sentence's lesson and end a
    // lesson after its loop.
    if (text.sentences.isEmpty()) {
        printError(CourseMessages::tr("%1: no sentence with English text").arg(shownFile(path)));
        return std::nullopt;
    }
    return text;
}

// Counts a finished lesson and tells how far the course has come.
void endLesson(int lesson, const CourseText& text, CourseTally& tally) {
    tally.addLesson();
    // The last sentence's lesson number is shown as the total, so with lessons 1 to 12 the third
    // reads "lesson 3/12".
    printProgress(CourseMessages::tr("lesson %1/%2: %3 sentences, %4 of speech so far")
                      .arg(lesson)
                      .arg(text.sentences.back().lesson)
                      .arg(tally.sentenceCount())
                      .arg(durationText(tally.recordingMs())));
}

// One record per sentence, spoken by the voice and written at once; Failed, with the reason printed, when
// Flite, the encoder or the file fails.
CourseOutcome::End speakSentences(const QString& path, const CourseText& text, const CourseRequest& course,
                                  CourseFile& file, CourseTally& tally, CourseProgress& progress) {
    const SpeechVoice voice(course.female, course.slow);
    if (!voice.isLoaded()) {
        printError(CourseMessages::tr("Flite cannot load the voice %1").arg(voice.name()));
        return CourseOutcome::End::Failed;
    }
    int lesson = 0;
    int done = 0;
    for (const TextSentence& sentence : text.sentences) {
        if (progress.cancelled())
            return CourseOutcome::End::Cancelled;
        const LinePlace where{path, sentence.line};
        const Speech speech = voice.speak(sentence.text);
        const QByteArray sound =
            encodeMonoMp3(speech.samples.data(), qsizetype(speech.samples.size()), speech.sampleRate);
        // A failure of either the voice or the encoder stops the whole course before this sentence
        // is added.
        if (speech.samples.empty() || sound.isEmpty()) {
            printError(CourseMessages::tr("%1: cannot speak or encode: %2").arg(where.text(), sentence.text));
            return CourseOutcome::End::Failed;
        }
        // A lesson is counted when the first sentence of the next one arrives, before that
        // sentence is added. The starting 0 keeps an empty lesson from being counted, and the last
        // lesson is ended after the loop.
        if (lesson != 0 && lesson != sentence.lesson)
            endLesson(lesson, text, tally);
        lesson = sentence.lesson;
        if (!file.add({sentence.lesson, sentence.text, !course.slow, !course.female, sound}))
            return CourseOutcome::End::Failed;
        // The length in milliseconds comes from the sample count: 24000 samples at 16000 Hz make
        // 1500 ms.
        tally.addSentence(where, sentence.text, qint64(speech.samples.size()) * 1000 / speech.sampleRate);
        progress.sentenceDone(++done, int(text.sentences.size()));
    }
    endLesson(lesson, text, tally);
    return CourseOutcome::End::Made;
}

} // namespace

CourseOutcome::End makeCourseFromText(const SpeakRequest& request, CourseTally& tally,
                                      CourseProgress& progress, QString& filePath) {
    const std::optional<CourseText> text = readText(request.textPath);
    if (!text)
        return CourseOutcome::End::Failed;
    const std::optional<CourseTarget> target = prepareCourseTarget(request.course);
    if (!target)
        return CourseOutcome::End::Failed;
    filePath = target->path;
    // Dropped lines and warnings are placed by their line in the text file. Warnings that name
    // untypeable characters are tallied apart from plain messages.
    const auto where = [&request](int line) { return LinePlace{request.textPath, line}; };
    for (const DroppedLine& dropped : text->dropped)
        tally.addDropped(where(dropped.line), dropped.reason);
    for (const LineWarning& warning : text->warnings) {
        if (warning.untypeable.isEmpty())
            tally.addWarning(where(warning.line), warning.message);
        else
            tally.addUntypeable(where(warning.line), warning.untypeable);
    }
    CourseFile file(target->path, request.course.force);
    const CourseOutcome::End end =
        speakSentences(request.textPath, *text, request.course, file, tally, progress);
    // A cancelled or failed run returns before finish, so the course name is not written.
    if (end != CourseOutcome::End::Made)
        return end;
    return file.finish(request.course.courseName) ? CourseOutcome::End::Made : CourseOutcome::End::Failed;
}

int speakText(const SpeakRequest& request) {
    CourseTally tally;
    ConsoleProgress progress;
    QString filePath;
    if (makeCourseFromText(request, tally, progress, filePath) != CourseOutcome::End::Made)
        return Failure;
    tally.print(filePath);
    return Success;
}
