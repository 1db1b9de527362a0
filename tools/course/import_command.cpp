#include "console.h"
#include "course_commands.h"
#include "course_output.h"
#include "course_sentence.h"
#include "course_tally.h"
#include "mp3_encoder.h"
#include "number_in_name.h"
#include "recording_reader.h"
#include "sentence_cutter.h"
#include "speech_split.h"
#include "timing_file.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>

namespace {

struct Recording {
    QString audioPath;
    QString timingPath;
};

// Recordings without a number in their name sort last.
qint64 lessonKey(const QString& path) {
    return numberInName(path).value_or(std::numeric_limits<qint64>::max());
}

// Each recording with its timing file; nothing, with the reason printed, when one has none.
std::optional<QList<Recording>> pairWithTiming(const ImportRequest& request) {
    if (!request.timingPath.isEmpty() && request.recordings.size() != 1) {
        printError(QStringLiteral("--timing names the timing file of a single recording"));
        return std::nullopt;
    }
    QList<Recording> recordings;
    for (const QString& audioPath : request.recordings) {
        if (!QFileInfo(audioPath).isFile()) {
            printError(QStringLiteral("%1: no such recording").arg(audioPath));
            return std::nullopt;
        }
        const QString timingPath =
            request.timingPath.isEmpty() ? timingFileBeside(audioPath) : request.timingPath;
        if (timingPath.isEmpty()) {
            printError(QStringLiteral("%1: no lyrics or subtitle file beside it (%2.lrc, .srt or .vtt)")
                           .arg(audioPath, QFileInfo(audioPath).completeBaseName()));
            return std::nullopt;
        }
        recordings.append({audioPath, timingPath});
    }
    if (request.lessonsFromNames)
        std::stable_sort(recordings.begin(), recordings.end(), [](const Recording& a, const Recording& b) {
            return lessonKey(a.audioPath) < lessonKey(b.audioPath);
        });
    return recordings;
}

// The records of one timed sentence: one, or one per piece of a sentence too long to practise in one go;
// false, with the reason printed, when the encoder fails.
bool addSentence(const QString& text, std::span<const qint16> samples, int sampleRate, const QString& where,
                 const LessonRow& lesson, QList<LessonRow>& rows, CourseTally& tally) {
    const QStringList pieces = sentencePieces(text);
    QList<qsizetype> lengths;
    for (const QString& piece : pieces)
        lengths.append(piece.size());
    const QList<std::span<const qint16>> speech = splitSpeech(samples, lengths, sampleRate);
    if (pieces.size() > 1)
        tally.addWarning(where, QStringLiteral("%1 characters, split into %2 sentences at its punctuation")
                                    .arg(text.size())
                                    .arg(pieces.size()));
    for (qsizetype index = 0; index < pieces.size(); ++index) {
        LessonRow row = lesson;
        row.sentence = pieces[index];
        row.sound = encodeMonoMp3(speech[index].data(), qsizetype(speech[index].size()), sampleRate);
        if (row.sound.isEmpty()) {
            printError(QStringLiteral("%1: the MP3 encoder failed").arg(where));
            return false;
        }
        if (const QString warning = untypeableWarning(row.sentence); !warning.isEmpty())
            tally.addWarning(where, warning);
        tally.addSentence(where, row.sentence, qint64(speech[index].size()) * 1000 / sampleRate);
        rows.append(row);
    }
    return true;
}

// Cuts one recording into the records of `lesson`; false, with the reason printed, when it gives none.
bool importLesson(const Recording& recording, const LessonRow& lesson, QList<LessonRow>& rows,
                  CourseTally& tally) {
    QString error;
    const std::optional<TimedSentences> timed = readTimingFile(recording.timingPath, &error);
    if (!timed) {
        printError(QStringLiteral("%1: cannot read: %2").arg(recording.timingPath, error));
        return false;
    }
    const auto where = [&recording](int line) {
        return QStringLiteral("%1:%2").arg(recording.timingPath).arg(line);
    };
    for (const DroppedLine& dropped : timed->dropped)
        tally.addDropped(where(dropped.line), dropped.reason);
    for (const LineWarning& warning : timed->warnings)
        tally.addWarning(where(warning.line), warning.message);
    const std::unique_ptr<RecordingReader> reader = openRecording(recording.audioPath, &error);
    if (!reader) {
        printError(QStringLiteral("%1: %2").arg(recording.audioPath, error));
        return false;
    }
    SentenceCutter cutter(*reader);
    const qsizetype rowsBefore = rows.size();
    for (const TimedSentence& sentence : timed->sentences) {
        const std::span<const qint16> samples = cutter.cut(sentence.startMs, sentence.endMs);
        if (samples.empty()) {
            tally.addDropped(where(sentence.line), QStringLiteral("starts after the end of the recording"));
            continue;
        }
        if (!addSentence(sentence.text, samples, reader->sampleRate(), where(sentence.line), lesson, rows,
                         tally))
            return false;
    }
    if (rows.size() == rowsBefore) {
        printError(QStringLiteral("%1: no sentence with English text within the recording %2")
                       .arg(recording.timingPath, recording.audioPath));
        return false;
    }
    return true;
}

// Bytes of the recordings, the measure of the work done and left.
qint64 sizeOf(const QList<Recording>& recordings) {
    qint64 bytes = 0;
    for (const Recording& recording : recordings)
        bytes += QFileInfo(recording.audioPath).size();
    return bytes;
}

void showProgress(const QList<Recording>& recordings, int done, const CourseTally& tally, qint64 elapsedMs) {
    const qint64 doneBytes = sizeOf(recordings.mid(0, done));
    const qint64 leftBytes = sizeOf(recordings.mid(done));
    const qint64 leftMs = doneBytes > 0 ? elapsedMs * leftBytes / doneBytes : 0;
    printProgress(QStringLiteral("lesson %1/%2 %3: %4 sentences, %5 of recording so far; about %6 s left")
                      .arg(done)
                      .arg(recordings.size())
                      .arg(QFileInfo(recordings[done - 1].audioPath).fileName())
                      .arg(tally.sentenceCount())
                      .arg(durationText(tally.recordingMs()))
                      .arg((leftMs + 999) / 1000));
}

} // namespace

int importRecordings(const ImportRequest& request) {
    const std::optional<QList<Recording>> recordings = pairWithTiming(request);
    if (!recordings)
        return Failure;
    const std::optional<CourseTarget> target =
        prepareCourseTarget(request.course.seriesCode, request.course.outPath, request.course.force);
    if (!target)
        return Failure;
    QList<LessonRow> rows;
    CourseTally tally;
    QElapsedTimer clock;
    clock.start();
    for (qsizetype index = 0; index < recordings->size(); ++index) {
        const LessonRow lesson{int(index) + 1, {}, !request.course.slow, !request.course.female, {}};
        if (!importLesson((*recordings)[index], lesson, rows, tally))
            return Failure;
        tally.addLesson();
        showProgress(*recordings, int(index) + 1, tally, clock.elapsed());
    }
    if (!writeCourseFile(target->path, rows, request.course.force))
        return Failure;
    tally.print(target->path);
    return Success;
}
