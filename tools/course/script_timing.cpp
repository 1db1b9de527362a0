#include "script_timing.h"

#include "console.h"
#include "course_messages.h"
#include "course_text.h"
#include "text_alignment.h"
#include "text_decoding.h"

#include <QFileInfo>

std::optional<TimedSentences> timeScript(const QString& audioPath, const QString& scriptPath,
                                         CourseProgress& progress) {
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
    const AlignmentProgress aligning{[&progress] { return progress.cancelled(); },
                                     [&progress, &line](int done, int all) {
                                         line.show(done);
                                         progress.sentenceDone(done, all);
                                     }};
    std::optional<QList<TimedSentence>> timed = alignText(audioPath, text.sentences, aligning, &error);
    if (!timed) {
        if (!progress.cancelled())
            printError(QStringLiteral("%1: %2").arg(audioPath, error));
        return std::nullopt;
    }
    TimedSentences script{*timed, text.dropped, decoded->warnings + text.warnings};
    // The recording ended before the text did.
    for (qsizetype index = timed->size(); index < text.sentences.size(); ++index)
        script.dropped.append(
            {text.sentences[index].line,
             CourseMessages::tr("not found in the recording: it ends before this sentence")});
    return script;
}
