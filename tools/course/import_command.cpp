#include "console.h"
#include "course_commands.h"
#include "course_messages.h"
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
        printError(CourseMessages::tr("--timing names the timing file of a single recording"));
        return std::nullopt;
    }
    QList<Recording> recordings;
    for (const QString& audioPath : request.recordings) {
        if (!QFileInfo(audioPath).isFile()) {
            printError(CourseMessages::tr("%1: no such recording").arg(audioPath));
            return std::nullopt;
        }
        const QString timingPath =
            request.timingPath.isEmpty() ? timingFileBeside(audioPath) : request.timingPath;
        if (timingPath.isEmpty()) {
            printError(CourseMessages::tr("%1: no lyrics or subtitle file beside it (%2.lrc, .srt or .vtt)")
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
// false, with the reason printed, when the encoder or the file fails.
bool addSentence(const QString& text, std::span<const qint16> samples, int sampleRate, const QString& where,
                 const LessonRow& lesson, CourseFile& file, CourseTally& tally) {
    const QStringList pieces = sentencePieces(text);
    QList<qsizetype> lengths;
    for (const QString& piece : pieces)
        lengths.append(piece.size());
    const QList<std::span<const qint16>> speech = splitSpeech(samples, lengths, sampleRate);
    if (pieces.size() > 1)
        tally.addWarning(where,
                         CourseMessages::tr("%1 characters, split into %2 sentences at its punctuation")
                             .arg(text.size())
                             .arg(pieces.size()));
    for (qsizetype index = 0; index < pieces.size(); ++index) {
        LessonRow row = lesson;
        row.sentence = pieces[index];
        row.sound = encodeMonoMp3(speech[index].data(), qsizetype(speech[index].size()), sampleRate);
        if (row.sound.isEmpty()) {
            printError(CourseMessages::tr("%1: the MP3 encoder failed").arg(where));
            return false;
        }
        if (const QString warning = untypeableWarning(row.sentence); !warning.isEmpty())
            tally.addWarning(where, warning);
        tally.addSentence(where, row.sentence, qint64(speech[index].size()) * 1000 / sampleRate);
        if (!file.add(row))
            return false;
    }
    return true;
}

// What a cut that did not end at its times is worth telling.
void tellEnd(const TimedSentence& sentence, SentenceCut::End end, const QString& where, CourseTally& tally) {
    const qint64 seconds = longestSpeechMs / 1000;
    if (end == SentenceCut::End::Bound)
        tally.addWarning(
            where,
            CourseMessages::tr("its speech does not pause within %1 s of its time: cut there").arg(seconds));
    else if (end == SentenceCut::End::Pause && sentence.endMs)
        tally.addWarning(
            where, CourseMessages::tr("its times span %1 s, more than %2 s: ended where its speech pauses")
                       .arg((*sentence.endMs - sentence.startMs) / 1000)
                       .arg(seconds));
}

// Recorded sound this long after the last timed sentence means times that do not fit the recording.
const qint64 unfittingSoundMs = 2000;

// Why the times of the timing file do not fit the recording; empty when they do.
QString mismatchOf(int sentencesAfterTheEnd, qint64 soundAfterMs, const TimedSentence& last) {
    if (sentencesAfterTheEnd > 0)
        return CourseMessages::tr("%1 timed line(s) start after the recording's end")
            .arg(sentencesAfterTheEnd);
    if (soundAfterMs >= unfittingSoundMs)
        return QStringLiteral(
                   "the recording goes on with %1 s of sound after the last timed sentence (line %2)")
            .arg(QString::number(double(soundAfterMs) / 1000, 'f', 1))
            .arg(last.line);
    return {};
}

// Cuts one recording into the records of `lesson`; false, with the reason printed, when it gives none. A
// timing file that does not fit the recording is told in `mismatch`.
bool importLesson(const Recording& recording, const LessonRow& lesson, CourseFile& file, CourseTally& tally,
                  QString& mismatch) {
    QString error;
    const std::optional<TimedSentences> timed = readTimingFile(recording.timingPath, &error);
    if (!timed) {
        printError(CourseMessages::tr("%1: cannot read: %2").arg(recording.timingPath, error));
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
    const int rowsBefore = file.rowCount();
    int afterTheEnd = 0;
    for (const TimedSentence& sentence : timed->sentences) {
        const SentenceCut cut = cutter.cut(sentence.startMs, sentence.endMs);
        if (cut.samples.empty()) {
            tally.addDropped(where(sentence.line),
                             CourseMessages::tr("starts after the end of the recording"));
            ++afterTheEnd;
            continue;
        }
        tellEnd(sentence, cut.end, where(sentence.line), tally);
        if (!addSentence(sentence.text, cut.samples, reader->sampleRate(), where(sentence.line), lesson, file,
                         tally))
            return false;
    }
    if (file.rowCount() == rowsBefore) {
        printError(CourseMessages::tr("%1: no sentence with English text within the recording %2")
                       .arg(recording.timingPath, recording.audioPath));
        return false;
    }
    mismatch = mismatchOf(afterTheEnd, cutter.soundAfterMs(), timed->sentences.back());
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
    printProgress(CourseMessages::tr("lesson %1/%2 %3: %4 sentences, %5 of recording so far; about %6 s left")
                      .arg(done)
                      .arg(recordings.size())
                      .arg(QFileInfo(recordings[done - 1].audioPath).fileName())
                      .arg(tally.sentenceCount())
                      .arg(durationText(tally.recordingMs()))
                      .arg((leftMs + 999) / 1000));
}

// Tells each timing file that does not fit its recording; true when the course may still be written.
bool acceptMismatches(const QStringList& mismatches, bool accepted) {
    for (const QString& mismatch : mismatches)
        printError(QStringLiteral("WARNING: %1").arg(mismatch));
    if (mismatches.isEmpty() || accepted)
        return true;
    printError(
        CourseMessages::tr("the times do not fit the recording, so sentences would hold the wrong speech; "
                           "nothing written. Check the timing file, or import it as it is with "
                           "--accept-mismatch"));
    return false;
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
    CourseFile file(target->path, request.course.force);
    CourseTally tally;
    QStringList mismatches;
    QElapsedTimer clock;
    clock.start();
    for (qsizetype index = 0; index < recordings->size(); ++index) {
        const Recording& recording = (*recordings)[index];
        const LessonRow lesson{int(index) + 1, {}, !request.course.slow, !request.course.female, {}};
        QString mismatch;
        if (!importLesson(recording, lesson, file, tally, mismatch))
            return Failure;
        if (!mismatch.isEmpty())
            mismatches.append(CourseMessages::tr("%1 does not fit %2: %3")
                                  .arg(recording.timingPath, recording.audioPath, mismatch));
        tally.addLesson();
        showProgress(*recordings, int(index) + 1, tally, clock.elapsed());
    }
    if (!acceptMismatches(mismatches, request.acceptMismatch) || !file.finish())
        return Failure;
    tally.print(target->path);
    return Success;
}
