#include "console.h"
#include "course_commands.h"
#include "course_output.h"
#include "course_tally.h"
#include "mp3_encoder.h"
#include "recording_reader.h"
#include "sentence_cutter.h"
#include "timing_file.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

struct Recording {
    QString audioPath;
    QString timingPath;
};

// The first number in the file's name; recordings without one sort last.
qint64 numberInName(const QString& path) {
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const auto match = digits.match(QFileInfo(path).completeBaseName());
    return match.hasMatch() ? match.captured().left(15).toLongLong() : std::numeric_limits<qint64>::max();
}

// Each recording with its timing file; nothing, with the reason printed, when one has none.
std::optional<QList<Recording>> pairWithTiming(const ImportRequest& request) {
    if (!request.timingPath.isEmpty() && request.recordings.size() != 1) {
        printError(QStringLiteral("--timing names the timing file of a single recording"));
        return std::nullopt;
    }
    QList<Recording> recordings;
    for (const QString& audioPath : request.recordings) {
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
            return numberInName(a.audioPath) < numberInName(b.audioPath);
        });
    return recordings;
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
        LessonRow row = lesson;
        row.sentence = sentence.text;
        row.sound = encodeMonoMp3(samples.data(), qsizetype(samples.size()), reader->sampleRate());
        if (row.sound.isEmpty()) {
            printError(QStringLiteral("%1: the MP3 encoder failed").arg(where(sentence.line)));
            return false;
        }
        tally.addSentence(where(sentence.line), sentence.text,
                          qint64(samples.size()) * 1000 / reader->sampleRate());
        rows.append(row);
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
