#include "content/wav_file.h"
#include "speech_voice.h"
#include "support/course_tool.h"
#include "support/tone_files.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// A lesson as a recording says it: Flite's male voice, a pause after each sentence.
const QStringList lessonSentences{"Good morning, how are you today?", "The train to London leaves at nine.",
                                  "Please close the window, it is cold.",
                                  "My sister bought a new red bicycle.",
                                  "We will meet again next Sunday afternoon."};
// Another lesson's text, of the same length.
const QStringList otherSentences{"Where is the nearest post office?", "I would like a cup of black coffee.",
                                 "The children are playing in the garden.", "Turn left at the second corner.",
                                 "Our doctor works at the city hospital."};

const qint64 pauseMs = 1500;

// Where each sentence's speech lies in the recording.
struct Said {
    qint64 startMs;
    qint64 endMs;
};

struct SpokenLesson {
    QByteArray wav;
    QList<Said> said;
};

// The sentences after `openingMs` of silence, each followed by a pause.
SpokenLesson spokenLesson(qint64 openingMs) {
    const SpeechVoice voice(false, false);
    std::vector<qint16> samples;
    int rate = 16000;
    const auto silence = [&](qint64 ms) { samples.insert(samples.end(), size_t(ms * rate / 1000), 0); };
    QList<Said> said;
    silence(openingMs);
    for (const QString& sentence : lessonSentences) {
        const Speech speech = voice.speak(sentence);
        rate = speech.sampleRate;
        // Flite's own quiet before and after the words is left out, so that the times are the speech's.
        const auto loud = [](qint16 sample) { return std::abs(int(sample)) >= 300; };
        const auto first = std::find_if(speech.samples.begin(), speech.samples.end(), loud);
        const auto last = std::find_if(speech.samples.rbegin(), speech.samples.rend(), loud).base();
        const qint64 start = qint64(samples.size()) * 1000 / rate;
        samples.insert(samples.end(), first, std::max(first, last));
        said.append({start, qint64(samples.size()) * 1000 / rate});
        silence(pauseMs);
    }
    return {monoWav(samples, rate), said};
}

QString stamp(qint64 ms) {
    return QStringLiteral("[%1:%2.%3]")
        .arg(ms / 60000, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000 / 10, 2, 10, QLatin1Char('0'));
}

// Lyrics stamping each sentence where its speech starts, moved by shiftMs; each line ends at the next.
QByteArray lyrics(const QList<Said>& said, const QStringList& sentences, qint64 shiftMs = 0) {
    QString lrc = QStringLiteral("[ti:Lesson]\n");
    for (qsizetype index = 0; index < said.size(); ++index)
        lrc += stamp(said[index].startMs + shiftMs) + sentences[index] + u'\n';
    return lrc.toUtf8();
}

// The same times as SRT cues, each ending half a second after its speech.
QByteArray subtitles(const QList<Said>& said, const QStringList& sentences) {
    const auto time = [](qint64 ms) {
        return QStringLiteral("00:%1:%2,%3")
            .arg(ms / 60000, 2, 10, QLatin1Char('0'))
            .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
            .arg(ms % 1000, 3, 10, QLatin1Char('0'));
    };
    QString srt;
    for (qsizetype index = 0; index < said.size(); ++index)
        srt += QStringLiteral("%1\n%2 --> %3\n%4\n\n")
                   .arg(index + 1)
                   .arg(time(said[index].startMs), time(said[index].endMs + 500), sentences[index]);
    return srt.toUtf8();
}

// The summary's count of sentences confirmed by listening, of all.
QString confirmedLine(int confirmed, int all) {
    return QStringLiteral("listened to each sentence: %1 of %2 confirmed").arg(confirmed).arg(all);
}

// The shift the import says it applied, in ms; nothing when it says none.
std::optional<qint64> toldShiftMs(const QString& output) {
    static const QRegularExpression moved(QStringLiteral("every time moved by (-?\\d+\\.\\d+) s"));
    const QRegularExpressionMatch match = moved.match(output);
    if (!match.hasMatch())
        return std::nullopt;
    return qint64(std::llround(match.captured(1).toDouble() * 1000));
}

// Each record holds its sentence and its speech, with no more than the lead and tail beside it.
void checkClips(const QList<LessonRow>& rows, const QList<Said>& said) {
    QCOMPARE(rows.size(), lessonSentences.size());
    for (qsizetype index = 0; index < rows.size(); ++index) {
        QCOMPARE(rows[index].sentence, lessonSentences[index]);
        const qint64 speech = said[index].endMs - said[index].startMs;
        const qint64 length = playedRecording(rows[index].sound).lengthMs();
        QVERIFY2(length >= speech - 100 && length <= speech + 150 + 250 + 60,
                 qPrintable(QStringLiteral("sentence %1: %2 ms for %3 ms of speech")
                                .arg(index + 1)
                                .arg(length)
                                .arg(speech)));
    }
}

QString ffmpegPath() {
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

// Runs ffmpeg quietly; false when it fails.
bool ffmpeg(const QString& folder, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(ffmpegPath(), QStringList{"-loglevel", "error", "-y"} + arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

class TestCourseListening : public QObject {
    Q_OBJECT
    PrivateRuntime runtime;

    ToolRun importIn(const QString& folder, const QStringList& arguments) {
        return runtime.run(QStringList{"import", "--series", "4002", "-o", "course.lsn"} + arguments, folder);
    }

private Q_SLOTS:
    // An exact timing file: every sentence confirmed, its clip ending with its speech, not at the next line.
    void confirmsAnExactTimingFileAndTrimsItsClips() {
        QTemporaryDir folder;
        const SpokenLesson lesson = spokenLesson(1000);
        QVERIFY(writeFile(folder.filePath("lesson.wav"), lesson.wav));
        QVERIFY(writeFile(folder.filePath("lesson.lrc"), lyrics(lesson.said, lessonSentences)));
        const ToolRun run = importIn(folder.path(), {"lesson.wav"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY2(run.output.contains(confirmedLine(5, 5)), qPrintable(run.output));
        QVERIFY2(!toldShiftMs(run.output), qPrintable(run.output));
        checkClips(readLessonRows(folder.filePath("course.lsn")), lesson.said);
    }

    // Lyrics made for the recording with another opening: found, moved and told.
    void movesATimingFileThatIsOffByAConstant_data() {
        QTest::addColumn<qint64>("openingMs");
        QTest::addColumn<qint64>("stampShiftMs");
        QTest::newRow("stamps 6 s early") << 7000LL << -6000LL;
        QTest::newRow("stamps 2.5 s late") << 1000LL << 2500LL;
    }
    void movesATimingFileThatIsOffByAConstant() {
        QFETCH(qint64, openingMs);
        QFETCH(qint64, stampShiftMs);
        QTemporaryDir folder;
        const SpokenLesson lesson = spokenLesson(openingMs);
        QVERIFY(writeFile(folder.filePath("lesson.wav"), lesson.wav));
        QVERIFY(writeFile(folder.filePath("lesson.lrc"), lyrics(lesson.said, lessonSentences, stampShiftMs)));
        const ToolRun run = importIn(folder.path(), {"lesson.wav"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors + run.output));
        const std::optional<qint64> shift = toldShiftMs(run.output);
        QVERIFY2(shift, qPrintable(run.output));
        QVERIFY2(std::abs(*shift + stampShiftMs) <= 150, qPrintable(QString::number(*shift)));
        QVERIFY2(run.output.contains(confirmedLine(5, 5)), qPrintable(run.output));
        checkClips(readLessonRows(folder.filePath("course.lsn")), lesson.said);
    }

    // The text of another lesson: refused, each sentence named with its line; written only when accepted.
    void refusesTheTextOfAnotherLesson() {
        QTemporaryDir folder;
        const SpokenLesson lesson = spokenLesson(1000);
        QVERIFY(writeFile(folder.filePath("lesson.wav"), lesson.wav));
        QVERIFY(writeFile(folder.filePath("lesson.lrc"), lyrics(lesson.said, otherSentences)));
        const ToolRun refused = importIn(folder.path(), {"lesson.wav"});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.errors.contains("sentences are not heard in their clips"),
                 qPrintable(refused.errors));
        QCOMPARE(entriesOf(folder.path()), (QStringList{"lesson.lrc", "lesson.wav"}));

        const ToolRun accepted = importIn(folder.path(), {"--accept-mismatch", "lesson.wav"});
        QVERIFY2(accepted.exitCode == 0, qPrintable(accepted.errors));
        QVERIFY2(accepted.output.contains(QRegularExpression("check lesson.lrc:2: not heard in its clip")),
                 qPrintable(accepted.output));
        QVERIFY2(
            accepted.output.contains(QRegularExpression("listened to each sentence: [01] of 5 confirmed")),
            qPrintable(accepted.output));
    }

    // Recordings as downloaders and podcasts give them, made here by Debian's ffmpeg; a video without a
    // timing file beside it is timed by its own subtitle track.
    void readsAudioAndVideoContainers_data() {
        QTest::addColumn<QString>("recording");
        QTest::addColumn<QStringList>("encoding");
        QTest::addColumn<bool>("subtitled");
        // clang-format off
        QTest::newRow("M4A (AAC)") << "lesson.m4a" << QStringList{"-c:a", "aac", "-b:a", "96k"} << false;
        QTest::newRow("WebM (Opus)") << "lesson.webm" << QStringList{"-c:a", "libopus"} << false;
        QTest::newRow("MKV with subtitles") << "lesson.mkv" << QStringList{"-c:a", "libvorbis", "-c:s", "srt"} << true;
        QTest::newRow("MP4 with subtitles") << "lesson.mp4" << QStringList{"-c:a", "aac", "-c:s", "mov_text"} << true;
        // clang-format on
    }
    void readsAudioAndVideoContainers() {
        QFETCH(QString, recording);
        QFETCH(QStringList, encoding);
        QFETCH(bool, subtitled);
        if (ffmpegPath().isEmpty())
            QSKIP("ffmpeg is not installed: scripts/install-deps.sh installs it");
        QTemporaryDir folder;
        const SpokenLesson lesson = spokenLesson(1000);
        QVERIFY(writeFile(folder.filePath("spoken.wav"), lesson.wav));
        QStringList inputs{"-i", "spoken.wav"};
        if (subtitled) {
            QVERIFY(writeFile(folder.filePath("spoken.srt"), subtitles(lesson.said, lessonSentences)));
            inputs += QStringList{"-i", "spoken.srt"};
        } else {
            QVERIFY(writeFile(folder.filePath("lesson.lrc"), lyrics(lesson.said, lessonSentences)));
        }
        QVERIFY2(ffmpeg(folder.path(), inputs + encoding + QStringList{recording}),
                 "ffmpeg could not encode");
        const ToolRun run = importIn(folder.path(), {recording});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY2(run.output.contains(confirmedLine(5, 5)), qPrintable(run.output));
        const QList<LessonRow> rows = readLessonRows(folder.filePath("course.lsn"));
        QCOMPARE(rows.size(), lessonSentences.size());
        for (qsizetype index = 0; index < rows.size(); ++index)
            QCOMPARE(rows[index].sentence, lessonSentences[index]);
    }
};

QTEST_GUILESS_MAIN(TestCourseListening)
#include "test_course_listening.moc"
