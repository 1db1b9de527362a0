#include "console.h"
#include "course_commands.h"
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
        printError(CourseMessages::tr("%1: cannot read: %2").arg(path, error));
        return std::nullopt;
    }
    CourseText text = readCourseText(decoded->text);
    text.warnings = decoded->warnings + text.warnings;
    if (!text.problem.isEmpty()) {
        printLineProblem(path, text.problemLine, text.problem);
        return std::nullopt;
    }
    if (text.sentences.isEmpty()) {
        printError(CourseMessages::tr("%1: no sentence with English text").arg(path));
        return std::nullopt;
    }
    return text;
}

// Counts a finished lesson and tells how far the course has come.
void endLesson(int lesson, const CourseText& text, CourseTally& tally) {
    tally.addLesson();
    printProgress(CourseMessages::tr("lesson %1/%2: %3 sentences, %4 of speech so far")
                      .arg(lesson)
                      .arg(text.sentences.back().lesson)
                      .arg(tally.sentenceCount())
                      .arg(durationText(tally.recordingMs())));
}

// One record per sentence, spoken by the voice and written at once; false, with the reason printed, when
// Flite, the encoder or the file fails.
bool speakSentences(const QString& path, const CourseText& text, const CourseRequest& course,
                    CourseFile& file, CourseTally& tally) {
    const SpeechVoice voice(course.female, course.slow);
    if (!voice.isLoaded()) {
        printError(CourseMessages::tr("Flite cannot load the voice %1").arg(voice.name()));
        return false;
    }
    int lesson = 0;
    for (const TextSentence& sentence : text.sentences) {
        const QString where = QStringLiteral("%1:%2").arg(path).arg(sentence.line);
        const Speech speech = voice.speak(sentence.text);
        const QByteArray sound =
            encodeMonoMp3(speech.samples.data(), qsizetype(speech.samples.size()), speech.sampleRate);
        if (speech.samples.empty() || sound.isEmpty()) {
            printError(CourseMessages::tr("%1: cannot speak or encode: %2").arg(where, sentence.text));
            return false;
        }
        if (lesson != 0 && lesson != sentence.lesson)
            endLesson(lesson, text, tally);
        lesson = sentence.lesson;
        if (!file.add({sentence.lesson, sentence.text, !course.slow, !course.female, sound}))
            return false;
        tally.addSentence(where, sentence.text, qint64(speech.samples.size()) * 1000 / speech.sampleRate);
    }
    endLesson(lesson, text, tally);
    return true;
}

} // namespace

int speakText(const SpeakRequest& request) {
    const std::optional<CourseText> text = readText(request.textPath);
    if (!text)
        return Failure;
    const std::optional<CourseTarget> target =
        prepareCourseTarget(request.course.seriesCode, request.course.outPath, request.course.force);
    if (!target)
        return Failure;
    CourseTally tally;
    const auto where = [&request](int line) {
        return QStringLiteral("%1:%2").arg(request.textPath).arg(line);
    };
    for (const DroppedLine& dropped : text->dropped)
        tally.addDropped(where(dropped.line), dropped.reason);
    for (const LineWarning& warning : text->warnings)
        tally.addWarning(where(warning.line), warning.message);
    CourseFile file(target->path, request.course.force);
    if (!speakSentences(request.textPath, *text, request.course, file, tally) || !file.finish())
        return Failure;
    tally.print(target->path);
    return Success;
}
