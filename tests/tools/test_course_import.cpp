/*
 * Runs the course tool's import on generated tone recordings and timing files in temporary
 * folders, then reads the written course back to check sentence text, lesson numbers, voice flags
 * and clip lengths as the program's player measures them. Recordings are stretches of tone and
 * silence at one sample rate, so each expected clip length can be worked out by hand from the
 * stamps. Most runs go through importTonesIn, which accepts that listening hears no speech in
 * tones; the tests of refusal use importIn so that check stays on. Others cover overwriting, the
 * running program's lock, a killed import and ill-fitting timing files.
 */
#include "mp3_encoder.h"
#include "platform/single_instance.h"
#include "recording_reader.h"
#include "sentence_cutter.h"
#include "support/course_tool.h"
#include "support/tone_files.h"
#include "timing_file.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <numbers>

namespace {

// The sample rate of every generated recording; encodesClipsAtOnceAsOneAfterAnother encodes its
// own clips at it too, so their bytes can equal the tool's.
const int rate = 22050;

// A mono 16-bit WAV file of the stretches one after the other.
QByteArray recordingWav(const QList<Stretch>& stretches) {
    return recordingWav(stretches, rate);
}

// Three sentences: the first and second follow silence, the third follows the second without a pause, and
// silence closes the recording.
const QList<Stretch> threeSentences{{1000, 0}, {1200, 440}, {800, 0}, {1500, 330}, {1000, 550}, {1000, 0}};

// One sentence in silence.
const QList<Stretch> oneSentence{{1000, 0}, {1200, 440}, {1000, 0}};

// Their lyrics as Chinese material comes: GB18030, CRLF, tags, translations on the line and on a line of
// their own, typographic quotes and dashes, and an empty stamp that ends the last sentence.
QByteArray threeSentencesLrc() {
    // The file on disk is GB18030 bytes with CRLF line ends, not UTF-8, so the import must decode
    // it to find the English text among the Chinese.
    QStringEncoder gb18030("GB18030");
    return gb18030(u"[ti:第一课 Excuse me!]\r\n[ar:Lexorin]\r\n"
                   u"[00:01.00]“Good morning, Tom!” 早上好，汤姆！\r\n"
                   u"[00:03.00]How are you?\r\n[00:03.00]你好吗？\r\n"
                   u"[00:04.50]I’m fine—thanks.\r\n[00:05.50]\r\n"_qs);
}

// Cut from stamp to where the tone ends, with 150 ms of the silence before and 250 ms after where there is
// silence: not the pause up to the next stamp.
const QStringList expectedSentences{"\"Good morning, Tom!\"", "How are you?", "I'm fine-thanks."};
// Worked from threeSentences, whose tone lies at 1000-2200, 3000-4500 and 4500-5500 ms: the first
// clip is 150 ms lead, 1200 ms tone and 250 ms tail; the second has its lead but no tail, as the
// third tone follows at once; the third has no lead, since no silence comes before it, but has its
// tail.
const QList<qint64> expectedMs{150 + 1200 + 250, 150 + 1500, 1000 + 250};

// The length the program's player gives the recording.
qint64 playedMs(const QByteArray& mp3) {
    return playedRecording(mp3).lengthMs();
}

} // namespace

// runtime is shared by every test: its run starts the tool in a given folder, and its folder and
// environment are used directly where a test needs the program's lock or a QProcess of its own.
class TestCourseImport : public QObject {
    Q_OBJECT
    PrivateRuntime runtime;

    ToolRun importIn(const QString& folder, const QStringList& arguments) {
        return runtime.run(QStringList{"import"} + arguments, folder);
    }
    // Tones are no speech: listening hears no sentence in them, which these imports of the cutting accept.
    ToolRun importTonesIn(const QString& folder, const QStringList& arguments) {
        return importIn(folder, arguments + QStringList{"--accept-mismatch"});
    }

private Q_SLOTS:

    // One row is a mono WAV at 22050 Hz, the other a joint-stereo 128 kbit/s MP3 resampled to 44.1
    // kHz, so the cut times must hold across channel counts, sample rates and MP3 decoding.
    void cutsEachSentenceAtItsStampsWithLeads_data() {
        QTest::addColumn<QString>("recording");
        QTest::addColumn<QStringList>("lameOptions");
        // clang-format off
        QTest::newRow("WAV") << "lesson.wav" << QStringList{};
        QTest::newRow("stereo MP3") << "lesson.mp3" << QStringList{"-m", "j", "-b", "128", "--resample", "44.1"};
        // clang-format on
    }
    void cutsEachSentenceAtItsStampsWithLeads() {
        QFETCH(QString, recording);
        QFETCH(QStringList, lameOptions);
        QTemporaryDir folder;
        QByteArray audio = recordingWav(threeSentences);
        if (recording.endsWith(".mp3")) {
            // Both channels carry the sentences: lame duplicates the mono input.
            audio = encodeMp3(audio, lameOptions);
            QVERIFY2(!audio.isEmpty(), "lame could not encode the recording");
        }
        QVERIFY(writeFile(folder.filePath(recording), audio));
        QVERIFY(writeFile(folder.filePath("lesson.lrc"), threeSentencesLrc()));

        // The summary is read from the tool's standard output and the per-lesson progress from its
        // standard error.
        const ToolRun run = importTonesIn(folder.path(), {"--series", "4002", "-o", "course.lsn", recording});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY2(run.output.contains("course.lsn: 1 lessons, 3 sentences"), qPrintable(run.output));
        // The translation on a line of its own shares its stamp with How are you? but has no
        // English, so it is left out rather than made a fourth sentence.
        QVERIFY2(run.output.contains("left out 1 line(s), no English text: lesson.lrc:5"),
                 qPrintable(run.output));
        QVERIFY2(run.errors.contains("lesson 1/1 " + recording + ": 3 sentences"), qPrintable(run.errors));

        const QList<LessonRow> rows = readLessonRows(folder.filePath("course.lsn"));
        QCOMPARE(rows.size(), 3);
        for (qsizetype index = 0; index < rows.size(); ++index) {
            QCOMPARE(rows[index].lesson, 1);
            QCOMPARE(rows[index].sentence, expectedSentences[index]);
            // Without --slow or --female both flags stay set.
            QVERIFY(rows[index].normal && rows[index].male);
            const qint64 length = playedMs(rows[index].sound);
            QVERIFY2(std::abs(length - expectedMs[index]) <= 20,
                     qPrintable(QStringLiteral("sentence %1: %2 ms, expected %3 ms")
                                    .arg(index + 1)
                                    .arg(length)
                                    .arg(expectedMs[index])));
        }
    }

    // Clips are encoded several at once: the course holds them in the sentences' order, each with the bytes
    // that cutting and encoding the sentences one after another gives.
    void encodesClipsAtOnceAsOneAfterAnother() {
        QTemporaryDir folder;
        // Twelve sentences after 500 ms of silence, each 300 + 170 n ms long (470 up to 2340) with
        // its own second value (237 up to 644), so clips put in the wrong order would hold other
        // bytes.
        QList<Stretch> stretches{{500, 0}};
        QString lrc;
        int atMs = 500;
        for (int sentence = 1; sentence <= 12; ++sentence) {
            const int lengthMs = 300 + 170 * sentence;
            stretches.append({lengthMs, 200.0 + 37 * sentence});
            stretches.append({600, 0});
            // Stamps keep hundredths of a second and every time here is a whole ten of ms, so they
            // are exact: sentence 1 at 500 ms is [00:00.50], sentence 2 at 500 + 470 + 600 = 1570
            // is [00:01.57]; the last, at 21620 ms, stays under a minute.
            lrc += QStringLiteral("[00:%1.%2]Sentence number %3.\n")
                       .arg(atMs / 1000, 2, 10, QChar(u'0'))
                       .arg(atMs % 1000 / 10, 2, 10, QChar(u'0'))
                       .arg(sentence);
            atMs += lengthMs + 600;
        }
        QVERIFY(writeFile(folder.filePath("lesson.wav"), recordingWav(stretches)));
        QVERIFY(writeFile(folder.filePath("lesson.lrc"), lrc.toUtf8()));
        const ToolRun run =
            importTonesIn(folder.path(), {"--series", "4002", "-o", "course.lsn", "lesson.wav"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

        const QList<LessonRow> rows = readLessonRows(folder.filePath("course.lsn"));
        // The same timing file and recording are read in this process and each sentence is cut and
        // encoded one after another; the tool's clip must equal that encoding at the same rate,
        // byte for byte.
        QString error;
        const std::optional<TimedSentences> timed = readTimingFile(folder.filePath("lesson.lrc"), &error);
        QVERIFY2(timed, qPrintable(error));
        const std::unique_ptr<RecordingReader> reader = openRecording(folder.filePath("lesson.wav"), &error);
        QVERIFY2(reader, qPrintable(error));
        SentenceCutter cutter(*reader);
        QCOMPARE(rows.size(), timed->sentences.size());
        for (qsizetype index = 0; index < rows.size(); ++index) {
            const TimedSentence& sentence = timed->sentences[index];
            const SentenceCut cut = cutter.cut(sentence.startMs, sentence.endMs);
            QCOMPARE(rows[index].sentence, sentence.text);
            QVERIFY2(rows[index].sound ==
                         encodeMonoMp3(cut.samples.data(), qsizetype(cut.samples.size()), rate),
                     qPrintable(QStringLiteral("sentence %1 holds other bytes").arg(index + 1)));
        }
    }

    void numbersLessonsAndMarksTheVoice() {
        QTemporaryDir folder;
        for (const char* name : {"unit 10", "unit 9"}) {
            QVERIFY(
                writeFile(folder.filePath(QStringLiteral("%1.wav").arg(name)), recordingWav(threeSentences)));
            QVERIFY(writeFile(folder.filePath(QStringLiteral("%1.lrc").arg(name)), threeSentencesLrc()));
        }
        // An SRT cue over the same tone as unit 9's one sentence, 1000 to 2200 ms, wrapped in
        // italic tags that must not reach the sentence.
        QVERIFY(
            writeFile(folder.filePath("single.srt"), "1\n00:00:01,000 --> 00:00:02,200\n<i>Only one.</i>\n"));
        // Replaces the unit 9 files the loop wrote: unit 9 now holds one sentence, while unit 10
        // keeps three.
        QVERIFY(writeFile(folder.filePath("unit 9.wav"), recordingWav(oneSentence)));
        QVERIFY(writeFile(folder.filePath("unit 9.lrc"), "[00:01.00]Nine.\n[00:03.00]\n"));

        // unit 9 and unit 10 become lessons 1 and 2 by the number in their names, although they
        // are given the other way round and unit 10 sorts first as text; --series=90002 also
        // checks the joined form of the option.
        const ToolRun ordered =
            importTonesIn(folder.path(), {"--series=90002", "-o", "ordered.lsn", "--slow", "--female",
                                          "--lessons-from-names", "unit 10.wav", "unit 9.wav"});
        QVERIFY2(ordered.exitCode == 0, qPrintable(ordered.errors));
        const QList<LessonRow> rows = readLessonRows(folder.filePath("ordered.lsn"));
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].lesson, 1);
        QCOMPARE(rows[0].sentence, QString("Nine."));
        QCOMPARE(rows[1].lesson, 2);
        QCOMPARE(rows[3].sentence, expectedSentences[2]);
        QVERIFY(!rows[0].normal && !rows[0].male && !rows[3].normal && !rows[3].male);

        // --timing makes single.srt, not the unit 9.lrc beside it, time the recording.
        const ToolRun timed = importTonesIn(
            folder.path(), {"--series", "90002", "-o", "single.lsn", "--timing", "single.srt", "unit 9.wav"});
        QVERIFY2(timed.exitCode == 0, qPrintable(timed.errors));
        const QList<LessonRow> single = readLessonRows(folder.filePath("single.lsn"));
        QCOMPARE(single.size(), 1);
        QCOMPARE(single[0].sentence, QString("Only one."));
        // The cue ends where the tone ends, so the clip is the 150 ms lead, 1200 ms of tone and
        // the 250 ms tail.
        QVERIFY(std::abs(playedMs(single[0].sound) - (150 + 1200 + 250)) <= 20);
    }

    // The same rule as for the other ways into a course: typed forms, no control characters, what remains
    // told with its line, an over-long sentence split with its recording; export takes the course back.
    void keepsEverySentenceTypeableAndPractisable() {
        QTemporaryDir folder;
        const QString clause = QStringLiteral("and then we walked along the river for a while");
        // Nine clauses of 46 characters joined by ", " after "First " and closed by a full stop: 6
        // + 414 + 16 + 1 = 437 characters, more than the 400 a sentence may hold, so it is split
        // in two.
        const QString longSentence =
            QStringLiteral("First ") + QStringList(9, clause).join(QStringLiteral(", ")) + u'.';
        QVERIFY(writeFile(folder.filePath("lesson.wav"), recordingWav(threeSentences)));
        QVERIFY(writeFile(folder.filePath("lesson.lrc"),
                          (u"[00:01.00]Add ½ cup at 30℃ — Anna，and\x07 Tom. 加半杯\n[00:03.00]It costs £5.\n"
                           u"[00:04.50]"_qs +
                           longSentence + u"\n[00:05.50]\n"_qs)
                              .toUtf8()));
        const ToolRun run =
            importTonesIn(folder.path(), {"--series", "4002", "-o", "course.lsn", "lesson.wav"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const QList<LessonRow> rows = readLessonRows(folder.filePath("course.lsn"));
        QCOMPARE(rows.size(), 4);
        // The fraction becomes 1/2, the degree sign degrees C, the dash a hyphen and the
        // full-width comma a comma and space, while the bell character and the Chinese words are
        // gone.
        QCOMPARE(rows[0].sentence, QString("Add 1/2 cup at 30 degrees C - Anna, and Tom."));
        QCOMPARE(rows[1].sentence, u"It costs £5."_qs);
        QCOMPARE(rows[2].sentence + u' ' + rows[3].sentence, longSentence);
        QVERIFY(rows[2].sentence.size() <= 400 && rows[3].sentence.size() <= 400);
        // The second sentence's second of tone and 250 ms of quiet after it, shared by the two pieces.
        const qint64 piecesMs = playedMs(rows[2].sound) + playedMs(rows[3].sound);
        QVERIFY2(std::abs(piecesMs - 1250) <= 60, qPrintable(QString::number(piecesMs)));
        QVERIFY2(run.output.contains(u"check lesson.lrc:2: no keyboard types £"_qs), qPrintable(run.output));
        QVERIFY2(run.output.contains("check lesson.lrc:3: 437 characters, split into 2 sentences"),
                 qPrintable(run.output));
        const ToolRun exported = runtime.run({"export", "course.lsn", "out"}, folder.path());
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.errors));
    }

    void ordersLessonsByChineseNumeralsInTheirNames() {
        QTemporaryDir folder;
        // The names are lessons three, two and eleven in Chinese numerals; given as three, eleven,
        // two, they must come out as two, three, eleven, an order that neither the arguments nor
        // the names' code points give.
        for (const QString& name : {u"第三课"_qs, u"第二课"_qs, u"第十一课"_qs}) {
            QVERIFY(writeFile(folder.filePath(name + ".wav"), recordingWav(oneSentence)));
            QVERIFY(writeFile(folder.filePath(name + ".lrc"), QStringLiteral("[00:01.00]%1\n[00:02.00]\n")
                                                                  .arg(name == u"第二课"   ? "Two."
                                                                       : name == u"第三课" ? "Three."
                                                                                           : "Eleven.")
                                                                  .toUtf8()));
        }
        const ToolRun run =
            importTonesIn(folder.path(), {"--series", "4002", "-o", "course.lsn", "--lessons-from-names",
                                          u"第三课.wav"_qs, u"第十一课.wav"_qs, u"第二课.wav"_qs});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QStringList sentences;
        for (const LessonRow& row : readLessonRows(folder.filePath("course.lsn")))
            sentences.append(QStringLiteral("%1 %2").arg(row.lesson).arg(row.sentence));
        QCOMPARE(sentences, (QStringList{"1 Two.", "2 Three.", "3 Eleven."}));
    }

    // Each row leaves out or misnames one thing the import needs and gives the message it must
    // print; none of them may create x.lsn.
    void refusesWhatItMustNotWrite_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("told");
        // clang-format off
        QTest::newRow("unknown series") << QStringList{"--series", "7777", "-o", "x.lsn", "lesson.wav"}
                                        << "'7777' is not a series code";
        QTest::newRow("no series") << QStringList{"-o", "x.lsn", "lesson.wav"} << "import needs --series CODE";
        QTest::newRow("no timing file") << QStringList{"--series", "4002", "-o", "x.lsn", "other.wav"}
                                        << "other.wav: no lyrics or subtitle file beside it";
        QTest::newRow("no such recording") << QStringList{"--series", "4002", "-o", "x.lsn", "nosuch.mp3"}
                                           << "nosuch.mp3: no such recording";
        QTest::newRow("not a recording") << QStringList{"--series", "4002", "-o", "x.lsn", "lesson.lrc"}
                                         << "lesson.lrc: not a readable recording";
        QTest::newRow("timing of many") << QStringList{"--series", "4002", "--timing", "lesson.lrc", "-o", "x.lsn",
                                                       "lesson.wav", "lesson.wav"}
                                        << "--timing names the timing file of a single recording";
        // clang-format on
    }
    void refusesWhatItMustNotWrite() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("lesson.wav"), recordingWav(threeSentences)));
        QVERIFY(writeFile(folder.filePath("other.wav"), recordingWav(threeSentences)));
        QVERIFY(writeFile(folder.filePath("lesson.lrc"), threeSentencesLrc()));
        const ToolRun run = importIn(folder.path(), arguments);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.errors.contains(told), qPrintable(run.errors));
        QVERIFY(!QFileInfo::exists(folder.filePath("x.lsn")));
    }

    void replacesAFileOnlyWhenForced() {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("lesson.wav"), recordingWav(threeSentences)));
        QVERIFY(writeFile(folder.filePath("lesson.lrc"), threeSentencesLrc()));
        const QStringList arguments{"--series", "4002", "-o", "course.lsn", "lesson.wav"};
        QCOMPARE(importTonesIn(folder.path(), arguments).exitCode, 0);

        // The second run adds --slow, so a replaced file would show by its cleared normal flag;
        // without --force it must fail and leave the first course as it was.
        const ToolRun again = importTonesIn(folder.path(), arguments + QStringList{"--slow"});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.errors.contains("course.lsn: already exists; use --force to replace it"),
                 qPrintable(again.errors));
        QVERIFY(readLessonRows(folder.filePath("course.lsn")).value(0).normal);

        const ToolRun forced = importTonesIn(folder.path(), arguments + QStringList{"--slow", "--force"});
        QVERIFY2(forced.exitCode == 0, qPrintable(forced.errors));
        QVERIFY(!readLessonRows(folder.filePath("course.lsn")).value(0).normal);
        // Only the three files remain, so replacing leaves nothing else behind.
        QCOMPARE(entriesOf(folder.path()), (QStringList{"course.lsn", "lesson.lrc", "lesson.wav"}));
    }

    void refusesWhileTheProgramRuns() {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("lesson.wav"), recordingWav(threeSentences)));
        QVERIFY(writeFile(folder.filePath("lesson.lrc"), threeSentencesLrc()));
        // Holds the program's single-instance lock in the runtime folder the tool uses too; while
        // it is held the import must stop before writing anything.
        SingleInstance program(runtime.folder.path());
        QVERIFY(program.acquire());
        const ToolRun run = importIn(folder.path(), {"--series", "4002", "-o", "course.lsn", "lesson.wav"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains("Lexorin is running"), qPrintable(run.errors));
        QCOMPARE(entriesOf(folder.path()), (QStringList{"lesson.lrc", "lesson.wav"}));
    }

    void aKilledImportLeavesNoFile() {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("1.wav"), recordingWav(threeSentences)));
        QVERIFY(writeFile(folder.filePath("1.lrc"), threeSentencesLrc()));
        // Two minutes of sentences: the second lesson is still being written when the kill comes, after all
        // were listened to. Tones are no speech, which the import is told to accept.
        QByteArray longLrc;
        // Stamps every 5 s from 0 to 115 s give 24 sentences, matching the 24 stretches of 5000 ms
        // tone written below, 120 s in all.
        for (int second = 0; second < 120; second += 5)
            longLrc += QStringLiteral("[%1:%2.00]Sentence at %3 seconds.\n")
                           .arg(second / 60, 2, 10, QChar(u'0'))
                           .arg(second % 60, 2, 10, QChar(u'0'))
                           .arg(second)
                           .toUtf8();
        QVERIFY(writeFile(folder.filePath("2.lrc"), longLrc));
        QVERIFY(writeFile(folder.filePath("2.wav"), recordingWav(QList<Stretch>(24, {5000, 440}))));
        // Taken before the run, so the leftovers can be counted against it.
        const QStringList inputs = entriesOf(folder.path());

        QProcess tool;
        tool.setWorkingDirectory(folder.path());
        tool.setProcessEnvironment(runtime.environment);
        // Progress goes to standard error, so that is the channel waitForReadyRead watches.
        tool.setReadChannel(QProcess::StandardError);
        tool.start(QStringLiteral(LEXORIN_COURSE_TOOL),
                   {"import", "--accept-mismatch", "--series", "4002", "-o", "course.lsn", "1.wav", "2.wav"});
        QByteArray progress;
        // Listening says nothing on a pipe: the first line comes once the first lesson is written.
        QDeadlineTimer deadline(180000);
        // Reads until the first lesson's progress line appears, three minutes pass or the tool
        // ends by itself; the check after the loop fails if the line never came.
        while (!progress.contains("lesson 1/2") && !deadline.hasExpired() &&
               tool.state() != QProcess::NotRunning) {
            tool.waitForReadyRead(1000);
            progress += tool.readAllStandardError();
        }
        QVERIFY2(progress.contains("lesson 1/2"), progress.constData());
        // kill ends the tool at once, so it cannot remove what it was writing, and the exit counts
        // as a crash.
        tool.kill();
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitStatus(), QProcess::CrashExit);
        // Only the killed import's build folder is left, and the next import of the file removes it.
        const QStringList left = entriesOf(folder.path());
        QCOMPARE(left.size(), inputs.size() + 1);
        QVERIFY2(!left.contains("course.lsn"), qPrintable(left.join(u' ')));
        // Importing only 1.wav into the same course.lsn must succeed and leave just the inputs and
        // the course.
        QCOMPARE(importTonesIn(folder.path(), {"--series", "4002", "-o", "course.lsn", "1.wav"}).exitCode, 0);
        QStringList expected = inputs + QStringList{"course.lsn"};
        expected.sort();
        QCOMPARE(entriesOf(folder.path()), expected);
    }

    // A timing file whose times do not fit the recording is refused with a loud warning, unless the
    // learner accepts it; then the last sentence still ends where its speech ends.
    void refusesTimesThatDoNotFitTheRecording_data() {
        QTest::addColumn<QByteArray>("lrc");
        QTest::addColumn<QString>("told");
        QTest::addColumn<qint64>("firstMs");
        // clang-format off
        QTest::newRow("speech after the last line")
            << QByteArray("[00:01.00]Good morning, Tom!\n")
            << "WARNING: lesson.lrc does not fit lesson.wav: the recording goes on with 2.5 s of sound after the "
               "last timed sentence (line 1)"
            << 150LL + 1200 + 250;
        QTest::newRow("a line after the end")
            << QByteArray("[00:01.00]Good morning, Tom!\n[00:03.00]How are you?\n[00:04.50]I'm fine.\n"
                          "[00:05.50]\n[00:09.00]Too late.\n")
            << "WARNING: lesson.lrc does not fit lesson.wav: 1 timed line(s) start after the recording's end"
            << 150LL + 1200 + 250;
        // clang-format on
    }
    void refusesTimesThatDoNotFitTheRecording() {
        QFETCH(QByteArray, lrc);
        QFETCH(QString, told);
        QFETCH(qint64, firstMs);
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("lesson.wav"), recordingWav(threeSentences)));
        QVERIFY(writeFile(folder.filePath("lesson.lrc"), lrc));
        const QStringList arguments{"--series", "4002", "-o", "course.lsn", "lesson.wav"};
        const ToolRun refused = importIn(folder.path(), arguments);
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.errors.contains(told), qPrintable(refused.errors));
        QVERIFY2(refused.errors.contains("--accept-mismatch"), qPrintable(refused.errors));
        QCOMPARE(entriesOf(folder.path()), (QStringList{"lesson.lrc", "lesson.wav"}));

        // With the option the same warning is still printed, but the course is written.
        const ToolRun accepted = importIn(folder.path(), arguments + QStringList{"--accept-mismatch"});
        QVERIFY2(accepted.exitCode == 0, qPrintable(accepted.errors));
        QVERIFY2(accepted.errors.contains(told), qPrintable(accepted.errors));
        // Without an end time, the first sentence ends with its speech, not with the recording.
        const qint64 length = playedMs(readLessonRows(folder.filePath("course.lsn")).value(0).sound);
        // In both rows the first clip is 150 + 1200 + 250 = 1600 ms: the tone runs from 1000 to
        // 2200 ms, and the tail ends 250 ms after it even where the next stamp comes later at 3.00
        // s.
        QVERIFY2(std::abs(length - firstMs) <= 20, qPrintable(QString::number(length)));
    }
};

QTEST_GUILESS_MAIN(TestCourseImport)
#include "test_course_import.moc"
