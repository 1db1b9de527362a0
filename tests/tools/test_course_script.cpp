/*
 * Builds a lesson recording: a jingle, five sentences spoken by the Flite course voice with quiet
 * between them, a second jingle before the third sentence and a Mandarin line from espeak-ng
 * before the fourth. spokenLesson also returns where each sentence was placed, in milliseconds.
 * One test compares alignText's timings with those spans, and the others run the tool's import
 * --text through importIn and check its clips, its records and its refusals. importIn fixes the
 * series and the output name and selects the language through LC_ALL on the environment of
 * PrivateRuntime. initTestCase skips the whole class when espeak-ng is missing, since the lesson's
 * Mandarin part could not be spoken.
 */
#include "content/wav_file.h"
#include "listening_check.h"
#include "speech/speech_scorer.h"
#include "speech_voice.h"
#include "support/course_tool.h"
#include "support/tone_files.h"
#include "text_alignment.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// A lesson said by Flite's male course voice (not the voice alignment is guided by), as a recording with
// its script gives it: music before it and between two sentences, and a presenter's Chinese between two
// others.
const QStringList lessonSentences{"Good morning, how are you today?", "The train to London leaves at nine.",
                                  "Please close the window, it is cold.",
                                  "My sister bought a new red bicycle.",
                                  "We will meet again next Sunday afternoon."};
// Another lesson's sentences, sharing only a word or two with lessonSentences, so that importing
// them against this recording must fail.
const QStringList otherSentences{"Where is the nearest post office?", "I would like a cup of black coffee.",
                                 "The children are playing in the garden.", "Turn left at the second corner.",
                                 "Our doctor works at the city hospital."};
// The music, the quiet gaps and the resampled Mandarin are made at this rate, and the lesson WAV
// is written with it.
const int rate = 16000;

// The span of one sentence's trimmed speech in the lesson, in whole milliseconds rounded down.
struct Said {
    qint64 startMs;
    qint64 endMs;
};

struct SpokenLesson {
    QByteArray wav;
    QList<Said> said;
};

// The speech without the quiet Flite leaves before and after it.
std::vector<qint16> trimmed(const std::vector<qint16>& samples) {
    // 300 out of 32767 is about -41 dBFS. Anything quieter at either end counts as silence.
    const auto loud = [](qint16 sample) { return std::abs(int(sample)) >= 300; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    // base() of the reverse iterator points one past the last loud sample, so that sample is kept.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    // With no loud sample, first is end() and last is begin(), and the max gives an empty range
    // rather than an inverted one.
    return {first, std::max(first, last)};
}

// A few chords, as a programme's jingle.
std::vector<qint16> music(qint64 ms) {
    std::vector<qint16> samples;
    // Three triads in turn. n / (rate / 4) advances every 4000 samples, so each chord lasts 250 ms
    // and the cycle repeats every 750 ms.
    const double chords[][3] = {{220.0, 277.2, 329.6}, {246.9, 311.1, 370.0}, {196.0, 246.9, 293.7}};
    for (qint64 n = 0; n < ms * rate / 1000; ++n) {
        const double* chord = chords[(n / (rate / 4)) % 3];
        double sum = 0;
        for (int note = 0; note < 3; ++note)
            sum += std::sin(2 * M_PI * chord[note] * double(n) / rate);
        // Three sines sum to at most ±3, so ×2500 stays within ±7500, well inside qint16.
        samples.push_back(qint16(2500 * sum));
    }
    return samples;
}

// espeak-ng's Mandarin at 16 kHz; empty when it cannot speak.
std::vector<qint16> chinese(const QString& text) {
    QProcess espeak;
    // --stdout makes espeak-ng write a WAV file to standard output instead of playing it.
    espeak.start(QStringLiteral("espeak-ng"), {"-v", "cmn", "--stdout", text});
    // A missing program, a timeout after 30 s or a failing exit all give empty samples.
    if (!espeak.waitForFinished(30000) || espeak.exitCode() != 0)
        return {};
    const QByteArray wav = espeak.readAllStandardOutput();
    // Output no longer than the header holds no samples.
    if (wav.size() <= 44)
        return {};
    // 44 bytes of header; espeak-ng speaks at 22 050 Hz, taken here sample by nearest sample.
    std::vector<qint16> spoken(size_t(wav.size() - 44) / 2);
    std::memcpy(spoken.data(), wav.constData() + 44, spoken.size() * 2);
    std::vector<qint16> resampled;
    // Output sample n takes input sample n × 22050 / 16000 truncated: n = 3 takes input 4 (4.13).
    // The loop ends when the index passes the last input sample.
    for (size_t n = 0; n * 22050 / rate < spoken.size(); ++n)
        resampled.push_back(spoken[n * 22050 / rate]);
    return trimmed(resampled);
}

// Layout: 3 s of music and 0.7 s of quiet, then each sentence followed by 1.2 s of quiet. 4 s of
// music and 0.6 s of quiet come before the third sentence, and the Mandarin line with 0.8 s of
// quiet before the fourth. The first sentence thus starts at 3700 ms.
SpokenLesson spokenLesson() {
    const SpeechVoice voice(false, false);
    std::vector<qint16> samples;
    const auto add = [&samples](const std::vector<qint16>& more) {
        samples.insert(samples.end(), more.begin(), more.end());
    };
    const auto quiet = [&samples](qint64 ms) { samples.insert(samples.end(), size_t(ms * rate / 1000), 0); };
    QList<Said> said;
    add(music(3000));
    quiet(700);
    for (qsizetype index = 0; index < lessonSentences.size(); ++index) {
        if (index == 2) {
            add(music(4000));
            quiet(600);
        }
        if (index == 3) {
            add(chinese(QStringLiteral("请听下面的句子，然后跟着读。")));
            quiet(800);
        }
        const Speech speech = voice.speak(lessonSentences[index]);
        // The start is read after any music or Mandarin has been added, so each span covers that
        // sentence's speech alone.
        const qint64 start = qint64(samples.size()) * 1000 / rate;
        add(trimmed(speech.samples));
        // The end is read before the 1.2 s of quiet is added, so the quiet falls outside the span.
        said.append({start, qint64(samples.size()) * 1000 / rate});
        quiet(1200);
    }
    return {monoWav(samples, rate), said};
}

// All sentences go on one line after a heading line. The tool must split them itself, and
// importsARecordingWithItsText expects exactly five records, so the heading must not become a
// sentence.
QByteArray script(const QStringList& sentences) {
    return (QStringLiteral("# Lesson script\n") + sentences.join(u' ') + u'\n').toUtf8();
}

bool espeakInstalled() {
    return !QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty();
}

} // namespace

class TestCourseScript : public QObject {
    Q_OBJECT
    PrivateRuntime runtime;

    // Every locale variable is removed before LC_ALL is set, so only language decides the
    // messages. The default "C" gives English.
    ToolRun importIn(const QString& folder, const QStringList& arguments, const QString& language = "C") {
        QProcessEnvironment environment = runtime.environment;
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            environment.remove(name);
        environment.insert("LC_ALL", language);
        return runCourseTool(QStringList{"import", "--series", "4002", "-o", "course.lsn"} + arguments,
                             folder, environment);
    }

private Q_SLOTS:
    // Skipping here skips every test of the class.
    void initTestCase() {
        if (!espeakInstalled())
            QSKIP("espeak-ng is not installed: scripts/install-deps.sh installs it");
    }

    // Each sentence found where it is said, past the music and the Chinese, whether the recogniser listens
    // or not.
    void findsEachSentenceOfItsText_data() {
        QTest::addColumn<bool>("listening");
        QTest::newRow("warping alone") << false;
        QTest::newRow("warping and listening") << true;
    }
    void findsEachSentenceOfItsText() {
        QFETCH(bool, listening);
        QTemporaryDir folder;
        const SpokenLesson lesson = spokenLesson();
        QVERIFY(writeFile(folder.filePath("lesson.wav"), lesson.wav));
        QList<TextSentence> sentences;
        for (const QString& text : lessonSentences)
            sentences.append({1, text, int(sentences.size()) + 1});
        SpeechScorer scorer;
        SentenceHearing hearing;
        // Without listening, hearing stays empty, and alignText is then expected to return no
        // checks.
        if (listening)
            hearing = [&scorer](const QString& sentence, std::span<const qint16> speech) {
                return scorer.score(sentence, speech);
            };
        int told = 0;
        QString error;
        const std::optional<TextTiming> timing =
            alignText(folder.filePath("lesson.wav"), sentences,
                      {[] { return false; }, [&told](int done, int) { told = done; }}, hearing, &error);
        QVERIFY2(timing, qPrintable(error));
        QCOMPARE(told, 5);
        QCOMPARE(timing->sentences.size(), 5);
        QCOMPARE(timing->checks.size(), listening ? 5 : 0);
        for (qsizetype index = 0; index < 5; ++index) {
            const TimedSentence& found = timing->sentences[index];
            const QString where = QStringLiteral("sentence %1: %2-%3 ms, said %4-%5 ms")
                                      .arg(index + 1)
                                      .arg(found.startMs)
                                      .arg(*found.endMs)
                                      .arg(lesson.said[index].startMs)
                                      .arg(lesson.said[index].endMs);
            // Both ends must fall within 400 ms of where the sentence was actually placed.
            QVERIFY2(std::abs(found.startMs - lesson.said[index].startMs) <= 400, qPrintable(where));
            QVERIFY2(std::abs(*found.endMs - lesson.said[index].endMs) <= 400, qPrintable(where));
            if (listening)
                QVERIFY2(timing->checks[index].verdict == SentenceCheck::Verdict::Confirmed,
                         qPrintable(where));
        }
    }

    // The import with --text: one record per sentence, each heard, its clip holding its speech and none of
    // the music or Chinese around it.
    void importsARecordingWithItsText() {
        QTemporaryDir folder;
        const SpokenLesson lesson = spokenLesson();
        QVERIFY(writeFile(folder.filePath("lesson.wav"), lesson.wav));
        QVERIFY(writeFile(folder.filePath("script.txt"), script(lessonSentences)));
        const ToolRun run = importIn(folder.path(), {"--text", "script.txt", "lesson.wav"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY2(run.output.contains("listened to each sentence: 5 of 5 confirmed"), qPrintable(run.output));
        const QList<LessonRow> rows = readLessonRows(folder.filePath("course.lsn"));
        QCOMPARE(rows.size(), lessonSentences.size());
        for (qsizetype index = 0; index < rows.size(); ++index) {
            QCOMPARE(rows[index].sentence, lessonSentences[index]);
            const qint64 speech = lesson.said[index].endMs - lesson.said[index].startMs;
            const qint64 length = playedRecording(rows[index].sound).lengthMs();
            // The clip may be at most 300 ms shorter or 800 ms longer than the speech: for 2000 ms
            // of speech, from 1700 to 2800 ms. Clipping the speech, or taking in music or the
            // Mandarin line, fails this.
            QVERIFY2(length >= speech - 300 && length <= speech + 150 + 250 + 400,
                     qPrintable(QStringLiteral("sentence %1: %2 ms for %3 ms of speech")
                                    .arg(index + 1)
                                    .arg(length)
                                    .arg(speech)));
        }
    }

    // Another lesson's text: refused, in the learner's language, naming the text and the recording; nothing
    // written.
    void refusesTheTextOfAnotherLesson_data() {
        QTest::addColumn<QString>("language");
        // The two texts share a word or two, so 3, 4 or 5 of the sentences may go unheard. The
        // row's text is used as a regular expression.
        QTest::addColumn<QString>("told"); // a pattern: the two texts share a word or two
        QTest::newRow("English") << "C"
                                 << "script.txt does not fit lesson.wav: [3-5] of 5 sentences are not heard";
        QTest::newRow("Chinese") << "zh_CN.UTF-8"
                                 << "script.txt 与 lesson.wav 不符：5 句中有 [3-5] 句在各自的片段里没听到";
    }
    void refusesTheTextOfAnotherLesson() {
        QFETCH(QString, language);
        QFETCH(QString, told);
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("lesson.wav"), spokenLesson().wav));
        QVERIFY(writeFile(folder.filePath("script.txt"), script(otherSentences)));
        const ToolRun run = importIn(folder.path(), {"--text", "script.txt", "lesson.wav"}, language);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(QRegularExpression(told)), qPrintable(run.errors));
        // Only the two inputs remain, so a refused import leaves no course file or other output
        // behind.
        QCOMPARE(entriesOf(folder.path()), (QStringList{"lesson.wav", "script.txt"}));
    }

    // A text that gives nothing to find, or is missing: said with its file, in the learner's language.
    void tellsWhatIsWrongWithTheText_data() {
        // An empty array means script.txt is not written at all.
        QTest::addColumn<QByteArray>("text"); // none: no file
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("told");
        QTest::newRow("no English, English") << QByteArray("今天学习第一课。\n") << "C"
                                             << "script.txt: no sentence with English text";
        QTest::newRow("no English, Chinese") << QByteArray("今天学习第一课。\n") << "zh_CN.UTF-8"
                                             << "script.txt：没有含英文的句子";
        QTest::newRow("missing, Chinese") << QByteArray() << "zh_CN.UTF-8"
                                          << "script.txt：无法读取：";
    }
    void tellsWhatIsWrongWithTheText() {
        QFETCH(QByteArray, text);
        QFETCH(QString, language);
        QFETCH(QString, told);
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("lesson.wav"), toneWav(2, rate, 1)));
        if (!text.isEmpty())
            QVERIFY(writeFile(folder.filePath("script.txt"), text));
        const ToolRun run = importIn(folder.path(), {"--text", "script.txt", "lesson.wav"}, language);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(told), qPrintable(run.errors));
        // A refused text must leave no course file.
        QVERIFY(!QFileInfo::exists(folder.filePath("course.lsn")));
    }

    // --text belongs to one recording and stands instead of a timing file.
    void refusesTextWithSeveralRecordingsOrATimingFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("told");
        // The folder is empty and neither recording exists, so the expected message concerns the
        // arguments alone.
        QTest::newRow("two recordings") << QStringList{"--text", "script.txt", "a.wav", "b.wav"} << 1
                                        << "--text names the text of a single recording";
        // Giving both options is a command-line error, hence exit code 2 rather than 1.
        QTest::newRow("with --timing") << QStringList{"--text", "script.txt", "--timing", "a.lrc", "a.wav"}
                                       << 2 << "import takes --timing or --text, not both";
    }
    void refusesTextWithSeveralRecordingsOrATimingFile() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, told);
        QTemporaryDir folder;
        const ToolRun run = importIn(folder.path(), arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.errors.contains(told), qPrintable(run.errors));
    }
};

// Runs the tests without creating a GUI application, since everything goes through files, child
// processes and the library.
QTEST_GUILESS_MAIN(TestCourseScript)
#include "test_course_script.moc"
