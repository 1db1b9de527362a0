/*
 * Times the sentences of a plain-text script against a recording. timeScript reads and decodes the
 * text file, splits it into course sentences, then hands them to alignText with callbacks that
 * poll cancellation and report each placed sentence to both the terminal line and progress. When a
 * scorer is given, alignText also gets a SentenceHearing that scores each sentence's speech. The
 * result joins the timed sentences, the lines the text dropped and the warnings from decoding
 * followed by those from reading, and adds a dropped entry for each sentence the recording ended
 * before.
 */
#include "script_timing.h"

#include "console.h"
#include "course_messages.h"
#include "course_text.h"
#include "speech/speech_scorer.h"
#include "text_alignment.h"
#include "text_decoding.h"

#include <QFileInfo>

std::optional<ScriptTiming> timeScript(const QString& audioPath, const QString& scriptPath,
                                       SpeechScorer* scorer, CourseProgress& progress) {
    QString error;
    const std::optional<DecodedText> decoded = readCourseTextFile(scriptPath, &error);
    if (!decoded) {
        printError(CourseMessages::tr("%1: cannot read: %2").arg(scriptPath, error));
        return std::nullopt;
    }
    const CourseText text = readCourseText(decoded->text);
    if (text.sentences.isEmpty()) {
        printError(CourseMessages::tr("%1: no sentence with English text").arg(scriptPath));
        return std::nullopt;
    }
    const int total = int(text.sentences.size());
    ProgressLine line(CourseMessages::tr("finding the sentences in %1").arg(QFileInfo(audioPath).fileName()),
                      total);
    // Cancellation is only polled through progress; each placed sentence moves the terminal line
    // first, then tells progress.
    const AlignmentProgress aligning{[&progress] { return progress.cancelled(); },
                                     [&progress, &line](int done, int all) {
                                         line.show(done);
                                         progress.sentenceDone(done, all);
                                     }};
    SentenceHearing hearing;
    // Without a scorer, hearing stays empty; the lambda holds just the pointer, so the scorer must
    // exist whenever alignText calls it.
    if (scorer)
        hearing = [scorer](const QString& sentence, std::span<const qint16> speech) {
            return scorer->score(sentence, speech);
        };
    const std::optional<TextTiming> timing = alignText(audioPath, text.sentences, aligning, hearing, &error);
    if (!timing) {
        // A cancelled run prints nothing; the caller gets nothing in both cases and tells them
        // apart through progress.
        if (!progress.cancelled())
            printError(QStringLiteral("%1: %2").arg(audioPath, error));
        return std::nullopt;
    }
    // Timed sentences are taken as the first ones of the text, so the loop starts at their count:
    // with 40 sentences and 37 timed, the last three are dropped, each under its own line.
    ScriptTiming script{{timing->sentences, text.dropped, decoded->warnings + text.warnings}, timing->checks};
    // The recording ended before the text did.
    for (qsizetype index = timing->sentences.size(); index < text.sentences.size(); ++index)
        script.timed.dropped.append(
            {text.sentences[index].line,
             CourseMessages::tr("not found in the recording: it ends before this sentence")});
    return script;
}
