#include "clip_reader.h"
#include "console.h"
#include "course_commands.h"
#include "course_making.h"
#include "course_messages.h"
#include "course_output.h"
#include "course_sentence.h"
#include "course_tally.h"
#include "library/import_material.h"
#include "library/number_in_name.h"
#include "listening_check.h"
#include "mp3_encoder.h"
#include "recording_reader.h"
#include "script_timing.h"
#include "sentence_cutter.h"
#include "speech/speech_scorer.h"
#include "speech_split.h"
#include "subtitle_track.h"
#include "timing_file.h"
#include "timing_shift.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <deque>
#include <thread>

namespace {

// A recording with its timing file, read before any sound is cut, so that the progress knows the
// sentences to come and a timing file that cannot be read stops the course before any work.
struct Recording {
    QString audioPath;
    QString timingPath; // or the text aligned with it
    TimedSentences timed;
    bool fromScript = false;          // timed by aligning a text: what its sentences leave out is no mismatch
    QList<SentenceCheck> scriptHeard; // what aligning the text heard of each sentence, when it listened
};

// Each recording with its timing file read, or its text aligned with it; nothing, with the reason printed,
// when one has none or it cannot be read, or when cancelled.
std::optional<QList<Recording>> pairWithTiming(const ImportRequest& request, SpeechScorer* scorer,
                                               CourseProgress& progress) {
    QList<Recording> recordings;
    for (const RecordingFiles& files : request.recordings) {
        if (!QFileInfo(files.audioPath).isFile()) {
            printError(CourseMessages::tr("%1: no such recording").arg(shownFile(files.audioPath)));
            return std::nullopt;
        }
        if (!files.scriptPath.isEmpty()) {
            std::optional<ScriptTiming> script =
                timeScript(files.audioPath, files.scriptPath, scorer, progress);
            if (!script)
                return std::nullopt;
            recordings.append(
                {files.audioPath, files.scriptPath, std::move(script->timed), true, script->checks});
            continue;
        }
        const QString timingPath =
            files.timingPath.isEmpty() ? timingFileBeside(files.audioPath) : files.timingPath;
        QString error;
        if (timingPath.isEmpty()) {
            // A video's own subtitles time it when no file beside it does; its cues are its lines.
            std::optional<TimedSentences> track = readSubtitleTrack(files.audioPath, &error);
            if (!track) {
                printError(ImportMaterial::isVideo(files.audioPath)
                               ? CourseMessages::tr("%1: %2").arg(shownFile(files.audioPath), error)
                               : CourseMessages::tr(
                                     "%1: no lyrics or subtitle file beside it (%2.lrc, .srt or .vtt)")
                                     .arg(shownFile(files.audioPath),
                                          QFileInfo(files.audioPath).completeBaseName()));
                return std::nullopt;
            }
            recordings.append({files.audioPath, files.audioPath, std::move(*track), false, {}});
            continue;
        }
        std::optional<TimedSentences> timed = readTimingFile(timingPath, &error);
        if (!timed) {
            printError(CourseMessages::tr("%1: cannot read: %2").arg(shownFile(timingPath), error));
            return std::nullopt;
        }
        recordings.append({files.audioPath, timingPath, std::move(*timed), false, {}});
    }
    if (request.lessonsFromNames)
        std::stable_sort(recordings.begin(), recordings.end(), [](const Recording& a, const Recording& b) {
            return lessonOrderKey(a.audioPath) < lessonOrderKey(b.audioPath);
        });
    return recordings;
}

// Timed sentences in all the recordings: the measure of the progress.
int sentencesIn(const QList<Recording>& recordings) {
    int count = 0;
    for (const Recording& recording : recordings)
        count += int(recording.timed.sentences.size());
    return count;
}

// A sentence's clips being encoded on other threads: one clip, or one per piece of a sentence too long to
// practise in one go.
struct EncodedSentence {
    QStringList pieces;
    QList<qint64> pieceMs;
    std::vector<std::future<QByteArray>> sounds;
};

// Sentences whose clips are encoded at once, each on a thread of its own, while the next is read: the
// cores' work, and a little more so that none waits.
const size_t sentencesEncodedAtOnce = std::max(2U, std::thread::hardware_concurrency()) + 1;

EncodedSentence encodeAside(const QString& text, std::span<const qint16> samples, int sampleRate) {
    EncodedSentence encoded{sentencePieces(text), {}, {}};
    QList<qsizetype> lengths;
    for (const QString& piece : encoded.pieces)
        lengths.append(piece.size());
    for (const std::span<const qint16> speech : splitSpeech(samples, lengths, sampleRate)) {
        encoded.pieceMs.append(qint64(speech.size()) * 1000 / sampleRate);
        encoded.sounds.push_back(encodeMonoMp3Aside({speech.begin(), speech.end()}, sampleRate));
    }
    return encoded;
}

// The records of a sentence, once encoded; false, with the reason printed, when the encoder or the file
// fails.
bool addSentence(const QString& text, EncodedSentence& encoded, const LinePlace& where,
                 const LessonRow& lesson, CourseFile& file, CourseTally& tally) {
    if (encoded.pieces.size() > 1)
        tally.addWarning(where,
                         CourseMessages::tr("%1 characters, split into %2 sentences at its punctuation")
                             .arg(text.size())
                             .arg(encoded.pieces.size()));
    for (qsizetype index = 0; index < encoded.pieces.size(); ++index) {
        LessonRow row = lesson;
        row.sentence = encoded.pieces[index];
        row.sound = encoded.sounds[size_t(index)].get();
        if (row.sound.isEmpty()) {
            printError(CourseMessages::tr("%1: the MP3 encoder failed").arg(where.text()));
            return false;
        }
        if (const QStringList untypeable = untypeableCharacters(row.sentence); !untypeable.isEmpty())
            tally.addUntypeable(where, untypeable);
        tally.addSentence(where, row.sentence, encoded.pieceMs[index]);
        if (!file.add(row))
            return false;
    }
    return true;
}

CourseNote warningAt(const LinePlace& where, const QString& message) {
    return {CourseNote::Kind::Check, where.file, where.line, message};
}

CourseNote droppedAt(const LinePlace& where, const QString& reason) {
    return {CourseNote::Kind::LeftOut, where.file, where.line, reason};
}

// What a cut that did not end at its times is worth telling; nothing when it did.
std::optional<CourseNote> endNote(const TimedSentence& sentence, SentenceCut::End end,
                                  const LinePlace& where) {
    const qint64 seconds = longestSpeechMs / 1000;
    if (end == SentenceCut::End::Bound)
        return warningAt(
            where,
            CourseMessages::tr("its speech does not pause within %1 s of its time: cut there").arg(seconds));
    if (end == SentenceCut::End::Pause && sentence.endMs)
        return warningAt(
            where, CourseMessages::tr("its times span %1 s, more than %2 s: ended where its speech pauses")
                       .arg((*sentence.endMs - sentence.startMs) / 1000)
                       .arg(seconds));
    return std::nullopt;
}

// What listening found worth telling of a sentence; nothing when it was confirmed.
std::optional<CourseNote> checkNote(const SentenceCheck& check, const LinePlace& where) {
    if (check.verdict == SentenceCheck::Verdict::NotFound)
        return warningAt(where, CourseMessages::tr("not heard in its clip: the recording does not say this "
                                                   "sentence at its time (%1 % of its words heard)")
                                    .arg(std::max(check.percent, 0)));
    if (check.verdict == SentenceCheck::Verdict::Doubtful)
        return warningAt(
            where,
            CourseMessages::tr("only partly heard in its clip (%1 % of its words)").arg(check.percent));
    return std::nullopt;
}

// Recorded sound this long after the last timed sentence means times that do not fit the recording.
const qint64 unfittingSoundMs = 2000;

// Why the times of the timing file do not fit the recording; empty when they do.
QString mismatchOf(int sentencesAfterTheEnd, qint64 soundAfterMs, const TimedSentence& last) {
    if (sentencesAfterTheEnd > 0)
        return CourseMessages::tr("%1 timed line(s) start after the recording's end")
            .arg(sentencesAfterTheEnd);
    if (soundAfterMs >= unfittingSoundMs)
        return CourseMessages::tr(
                   "the recording goes on with %1 s of sound after the last timed sentence (line %2)")
            .arg(QString::number(double(soundAfterMs) / 1000, 'f', 1))
            .arg(last.line);
    return {};
}

// How far preparing the course has come, and who listens.
struct PreparingWork {
    CourseProgress& progress;
    int& sentencesDone;
    int sentencesInAll;
    std::vector<SpeechScorer*> scorers; // one per core; none when the recogniser cannot be loaded: nothing
                                        // is listened to
};

// The sentences as they will be cut, with what listening to each clip found.
struct Listened {
    QList<TimedSentence> sentences;
    QList<SentenceCheck> checks; // one per sentence, or none when nothing was listened to
    qint64 shiftMs = 0;
    int confirmedAtFileTimes = 0;
};

// Sentences listened to under each likely shift of a timing file's times before the best is chosen.
const qsizetype sentencesTriedPerShift = 12;

// Listens to the clips the timing file gives. When most say no sentence of theirs, the times are tried
// moved by the likeliest shifts, and the one under which listening confirms most is kept. Nothing when
// cancelled.
std::optional<Listened> listenTo(const Recording& recording, PreparingWork& work) {
    Listened best{recording.timed.sentences, {}, 0};
    if (work.scorers.empty())
        return best;
    // Aligning the text has listened for each of its sentences where it placed them.
    if (recording.fromScript)
        return Listened{recording.timed.sentences, recording.scriptHeard, 0,
                        confirmedIn(recording.scriptHeard)};
    ClipListening listening{
        work.scorers, [&work] { return work.progress.cancelled(); },
        [&work] { work.progress.sentenceDone(++work.sentencesDone, work.sentencesInAll); }};
    std::optional<QList<SentenceCheck>> checks =
        listenToClips(recording.audioPath, best.sentences, listening);
    if (!checks)
        return std::nullopt;
    best.checks = std::move(*checks);
    best.confirmedAtFileTimes = confirmedIn(best.checks);
    if (best.confirmedAtFileTimes * 2 >= best.checks.size())
        return best;
    // Each shift is tried on the first sentences; only the one that confirms most of them is listened
    // to whole, so a recording that matches at no shift costs little more than one listening.
    listening.listened = [] {};
    const qsizetype tried = std::min<qsizetype>(sentencesTriedPerShift, best.sentences.size());
    int mostConfirmed = confirmedIn(best.checks.mid(0, tried));
    std::optional<qint64> bestShift;
    for (const qint64 shift : likelyShifts(recording.audioPath, recording.timed.sentences)) {
        std::optional<QList<SentenceCheck>> trial = listenToClips(
            recording.audioPath, shiftedBy(recording.timed.sentences.mid(0, tried), shift), listening);
        if (!trial)
            return std::nullopt;
        if (const int confirmed = confirmedIn(*trial); confirmed > mostConfirmed) {
            mostConfirmed = confirmed;
            bestShift = shift;
        }
    }
    if (!bestShift)
        return best;
    const QList<TimedSentence> shifted = shiftedBy(recording.timed.sentences, *bestShift);
    std::optional<QList<SentenceCheck>> whole = listenToClips(recording.audioPath, shifted, listening);
    if (!whole)
        return std::nullopt;
    if (confirmedIn(*whole) > best.confirmedAtFileTimes)
        best = {shifted, std::move(*whole), *bestShift, best.confirmedAtFileTimes};
    return best;
}

// Why listening says the timing file does not belong to its recording; empty when most sentences were
// heard.
QString unheardMismatch(const QList<SentenceCheck>& checks) {
    const auto notFound = std::count_if(checks.begin(), checks.end(), [](const SentenceCheck& check) {
        return check.verdict == SentenceCheck::Verdict::NotFound;
    });
    if (notFound * 2 <= checks.size())
        return {};
    return CourseMessages::tr("%1 of %2 sentences are not heard in their clips, at any shift of the times")
        .arg(notFound)
        .arg(checks.size());
}

// Finds where each sentence of one recording lies and listens to it, into `prepared` as lesson `lesson`;
// Failed, with the reason printed, when it gives none. A timing file that does not fit the recording is
// told in `mismatch`.
CourseOutcome::End prepareLesson(const Recording& recording, int lesson, PreparingWork& work,
                                 PreparedCourse& prepared, QString& mismatch) {
    const auto where = [&recording](int line) { return LinePlace{recording.timingPath, line}; };
    PreparedLesson prepLesson{recording.audioPath, recording.timingPath, {}};
    for (const DroppedLine& dropped : recording.timed.dropped)
        prepLesson.notes.append(droppedAt(where(dropped.line), dropped.reason));
    for (const LineWarning& warning : recording.timed.warnings)
        prepLesson.notes.append(warningAt(where(warning.line), warning.message));
    QString error;
    const std::unique_ptr<RecordingReader> reader = openRecording(recording.audioPath, &error);
    if (!reader) {
        printError(CourseMessages::tr("%1: %2").arg(shownFile(recording.audioPath), error));
        return CourseOutcome::End::Failed;
    }
    const std::optional<Listened> listened = listenTo(recording, work);
    if (!listened)
        return CourseOutcome::End::Cancelled;
    if (listened->shiftMs != 0)
        prepLesson.notes.append(
            warningAt(where(listened->sentences.front().line),
                      CourseMessages::tr("every time moved by %1 s, where the recording says the "
                                         "sentences: %2 of %3 confirmed so, %4 at the file's times")
                          .arg(QString::number(double(listened->shiftMs) / 1000, 'f', 2))
                          .arg(confirmedIn(listened->checks))
                          .arg(listened->checks.size())
                          .arg(listened->confirmedAtFileTimes)));
    SentenceCutter cutter(*reader);
    const int rate = reader->sampleRate();
    const qsizetype sentencesBefore = prepared.sentences.size();
    int afterTheEnd = 0;
    for (qsizetype index = 0; index < listened->sentences.size(); ++index) {
        const TimedSentence& sentence = listened->sentences[index];
        if (work.progress.cancelled())
            return CourseOutcome::End::Cancelled;
        const SentenceCut cut = cutter.cut(sentence.startMs, sentence.endMs);
        if (cut.samples.empty()) {
            prepLesson.notes.append(
                droppedAt(where(sentence.line), CourseMessages::tr("starts after the end of the recording")));
            ++afterTheEnd;
        } else {
            PreparedSentence found;
            found.listened = !listened->checks.isEmpty();
            if (found.listened)
                found.check = listened->checks[index];
            found.check.lesson = lesson;
            found.check.sentence = sentence.text;
            found.check.file = recording.timingPath;
            found.check.line = sentence.line;
            found.check.startMs = cut.firstSample * 1000 / rate;
            found.check.lengthMs = qint64(cut.samples.size()) * 1000 / rate;
            found.audioPath = recording.audioPath;
            found.sampleRate = rate;
            found.firstSample = cut.firstSample;
            found.sampleCount = qint64(cut.samples.size());
            found.recordingSamples = reader->sampleCount();
            if (const auto note = endNote(sentence, cut.end, where(sentence.line)))
                found.notes.append(*note);
            if (found.listened)
                if (const auto note = checkNote(found.check, where(sentence.line)))
                    found.notes.append(*note);
            prepared.sentences.append(std::move(found));
        }
        if (listened->checks.isEmpty())
            work.progress.sentenceDone(++work.sentencesDone, work.sentencesInAll);
    }
    if (prepared.sentences.size() == sentencesBefore) {
        printError(CourseMessages::tr("%1: no sentence with English text within the recording %2")
                       .arg(shownFile(recording.timingPath), shownFile(recording.audioPath)));
        return CourseOutcome::End::Failed;
    }
    // Music or talk after a text's last sentence is just not part of the text.
    if (!recording.fromScript)
        mismatch = mismatchOf(afterTheEnd, cutter.soundAfterMs(), listened->sentences.back());
    if (mismatch.isEmpty())
        mismatch = unheardMismatch(listened->checks);
    prepared.lessons.append(std::move(prepLesson));
    return CourseOutcome::End::Made;
}

// Bytes of the recordings, the measure of the work done and left.
qint64 sizeOf(const QList<PreparedLesson>& lessons) {
    qint64 bytes = 0;
    for (const PreparedLesson& lesson : lessons)
        bytes += QFileInfo(lesson.audioPath).size();
    return bytes;
}

void showProgress(const QList<PreparedLesson>& lessons, int done, const CourseTally& tally,
                  qint64 elapsedMs) {
    const qint64 doneBytes = sizeOf(lessons.mid(0, done));
    const qint64 leftBytes = sizeOf(lessons.mid(done));
    const qint64 leftMs = doneBytes > 0 ? elapsedMs * leftBytes / doneBytes : 0;
    printProgress(CourseMessages::tr("lesson %1/%2 %3: %4 sentences, %5 of recording so far; about %6 s left")
                      .arg(done)
                      .arg(lessons.size())
                      .arg(QFileInfo(lessons[done - 1].audioPath).fileName())
                      .arg(tally.sentenceCount())
                      .arg(durationText(tally.recordingMs()))
                      .arg((leftMs + 999) / 1000));
}

// The refusal of times that do not fit their recordings, unless accepted. The program offers its own way
// to accept them.
void refuseMismatches(bool fromProgram) {
    printError(fromProgram
                   ? CourseMessages::tr("the times do not fit the recording, so sentences would hold "
                                        "the wrong speech; nothing written")
                   : CourseMessages::tr(
                         "the times do not fit the recording, so sentences would hold the wrong speech; "
                         "nothing written. Check the timing file, or import it as it is with "
                         "--accept-mismatch"));
}

// What the tally holds of a place of a line.
void tellNotes(const QList<CourseNote>& notes, CourseTally& tally) {
    for (const CourseNote& note : notes) {
        const LinePlace where{note.file, note.line};
        if (note.kind == CourseNote::Kind::LeftOut)
            tally.addDropped(where, note.detail);
        else
            tally.addWarning(where, note.detail);
    }
}

// Cuts, encodes and writes one lesson's sentences as lesson `lesson`; Failed, with the reason printed, when
// its recording cannot be read or the file fails.
CourseOutcome::End writeLesson(const PreparedLesson& prepared, std::span<const PreparedSentence> sentences,
                               const LessonRow& lesson, CourseFile& file, CourseTally& tally,
                               CourseProgress& progress, int& sentencesDone, int sentencesInAll) {
    tellNotes(prepared.notes, tally);
    ClipReader clips(prepared.audioPath);
    // Clips are read here while those read before are encoded on the other cores, and written in their
    // order as each one's turn comes; no more than a few wait, which bounds the memory.
    std::deque<std::pair<const PreparedSentence*, EncodedSentence>> waiting;
    const auto writeFirst = [&] {
        auto [sentence, encoded] = std::move(waiting.front());
        waiting.pop_front();
        const LinePlace where{sentence->check.file, sentence->check.line};
        tellNotes(sentence->notes, tally);
        if (sentence->listened) {
            SentenceCheck check = sentence->check;
            check.lesson = lesson.lesson;
            tally.addCheck(check);
        }
        if (!addSentence(sentence->check.sentence, encoded, where, lesson, file, tally))
            return false;
        progress.sentenceDone(++sentencesDone, sentencesInAll);
        return true;
    };
    for (const PreparedSentence& sentence : sentences) {
        if (progress.cancelled())
            return CourseOutcome::End::Cancelled;
        QString error;
        const std::optional<std::span<const qint16>> samples =
            clips.clip(sentence.firstSample, sentence.sampleCount, &error);
        if (!samples) {
            printError(CourseMessages::tr("%1: %2").arg(shownFile(prepared.audioPath), error));
            return CourseOutcome::End::Failed;
        }
        waiting.emplace_back(&sentence, encodeAside(sentence.check.sentence, *samples, clips.sampleRate()));
        if (waiting.size() >= sentencesEncodedAtOnce && !writeFirst())
            return CourseOutcome::End::Failed;
    }
    while (!waiting.empty())
        if (!writeFirst())
            return CourseOutcome::End::Failed;
    return CourseOutcome::End::Made;
}

} // namespace

CourseOutcome::End prepareCourseFromRecordings(const ImportRequest& request, CourseProgress& progress,
                                               PreparedCourse& prepared) {
    // One recogniser listens to every lesson: its model loads once.
    SpeechScorer scorer(SpeechScorer::installedModelFolder(), SpeechScorer::Care::Quick);
    if (!scorer.isReady())
        printError(CourseMessages::tr("the sentences cannot be listened to: %1").arg(scorer.error()));
    const std::optional<QList<Recording>> recordings =
        pairWithTiming(request, scorer.isReady() ? &scorer : nullptr, progress);
    if (!recordings)
        return progress.cancelled() ? CourseOutcome::End::Cancelled : CourseOutcome::End::Failed;
    // Clips cut by a timing file are listened to on every core, each with a recogniser of its own.
    std::vector<SpeechScorer*> scorers;
    std::vector<std::unique_ptr<SpeechScorer>> moreScorers;
    if (scorer.isReady()) {
        scorers.push_back(&scorer);
        const bool timedByFile =
            std::any_of(recordings->begin(), recordings->end(),
                        [](const Recording& recording) { return !recording.fromScript; });
        for (unsigned core = 1; timedByFile && core < std::thread::hardware_concurrency(); ++core) {
            auto another = std::make_unique<SpeechScorer>(SpeechScorer::installedModelFolder(),
                                                          SpeechScorer::Care::Quick);
            if (!another->isReady())
                break;
            scorers.push_back(another.get());
            moreScorers.push_back(std::move(another));
        }
    }
    // A course that could not be written is refused before any work.
    if (!prepareCourseTarget(request.course))
        return CourseOutcome::End::Failed;
    int sentencesDone = 0;
    PreparingWork work{progress, sentencesDone, sentencesIn(*recordings), scorers};
    for (qsizetype index = 0; index < recordings->size(); ++index) {
        const Recording& recording = (*recordings)[index];
        QString mismatch;
        if (const CourseOutcome::End end = prepareLesson(recording, int(index) + 1, work, prepared, mismatch);
            end != CourseOutcome::End::Made)
            return end;
        if (!mismatch.isEmpty())
            prepared.mismatches.append(
                CourseMessages::tr("%1 does not fit %2: %3")
                    .arg(shownFile(recording.timingPath), shownFile(recording.audioPath), mismatch));
    }
    for (const QString& mismatch : prepared.mismatches)
        printError(CourseMessages::tr("WARNING: %1").arg(mismatch));
    if (!prepared.mismatches.isEmpty() && !request.acceptMismatch) {
        refuseMismatches(request.course.fromProgram);
        prepared.outcome.timesDoNotFit = true;
        return CourseOutcome::End::Failed;
    }
    return CourseOutcome::End::Made;
}

CourseOutcome::End writeCourseFromRecordings(const ImportRequest& request, const PreparedCourse& prepared,
                                             CourseTally& tally, CourseProgress& progress,
                                             QString& filePath) {
    if (!prepared.mismatches.isEmpty() && !request.acceptMismatch) {
        refuseMismatches(request.course.fromProgram);
        tally.setTimesDoNotFit();
        return CourseOutcome::End::Failed;
    }
    const std::optional<CourseTarget> target = prepareCourseTarget(request.course);
    if (!target)
        return CourseOutcome::End::Failed;
    filePath = target->path;
    CourseFile file(target->path, request.course.force);
    QElapsedTimer clock;
    clock.start();
    int sentencesDone = 0;
    const std::span<const PreparedSentence> all(prepared.sentences.constData(),
                                                size_t(prepared.sentences.size()));
    auto next = all.begin();
    for (qsizetype index = 0; index < prepared.lessons.size(); ++index) {
        // Its sentences stand together, in the lessons' order; one the learner emptied is passed over.
        const auto end = std::find_if(next, all.end(), [index](const PreparedSentence& sentence) {
            return sentence.check.lesson != int(index) + 1;
        });
        const std::span<const PreparedSentence> sentences(next, end);
        next = end;
        if (sentences.empty())
            continue;
        const LessonRow lesson{tally.lessonCount() + 1, {}, !request.course.slow, !request.course.female, {}};
        if (const CourseOutcome::End written =
                writeLesson(prepared.lessons[index], sentences, lesson, file, tally, progress, sentencesDone,
                            int(prepared.sentences.size()));
            written != CourseOutcome::End::Made)
            return written;
        tally.addLesson();
        showProgress(prepared.lessons, int(index) + 1, tally, clock.elapsed());
    }
    if (tally.lessonCount() == 0) {
        printError(CourseMessages::tr("no sentence is left to write; nothing written"));
        return CourseOutcome::End::Failed;
    }
    return file.finish(request.course.courseName) ? CourseOutcome::End::Made : CourseOutcome::End::Failed;
}

int importRecordings(const ImportRequest& request) {
    ConsoleProgress progress;
    PreparedCourse prepared;
    if (prepareCourseFromRecordings(request, progress, prepared) != CourseOutcome::End::Made)
        return Failure;
    CourseTally tally;
    QString filePath;
    if (writeCourseFromRecordings(request, prepared, tally, progress, filePath) != CourseOutcome::End::Made)
        return Failure;
    tally.print(filePath);
    return Success;
}
