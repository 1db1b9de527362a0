/*
 * Runs the course tool's score command as a separate process on recordings that initTestCase
 * writes into one temporary folder, and checks either its single JSON line on standard output or
 * its refusal on standard error. initTestCase must run first, because every slot names recordings
 * relative to that shared folder, which score passes to runCourseTool as the working directory.
 * The recordings are synthesised speech, a silent tone, a text file, an empty WAV, and WAVs whose
 * headers claim impossible rates or lengths. The MP3 copy exists only when lame is found. The
 * checks cover the score as the share of words heard, refusals with exit code 1 or 2, agreement
 * between WAV and MP3 at several rates, the Chinese form of a refusal and a near-miss rule.
 */
#include "content/band_limited_resampling.h"
#include "content/wav_file.h"
#include "speech/spoken_words.h"
#include "speech_voice.h"
#include "support/course_tool.h"
#include "support/tone_files.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// The same text is both spoken into said.wav and passed as --sentence, so a good synthesis should
// be heard almost word for word.
const QString sentence = "Good morning, how are you today?";

// Wraps the voice's samples at the voice's own rate, so the score command sees the rate the speech
// was made at.
QByteArray spokenWav(const QString& text) {
    const Speech speech = SpeechVoice(true, false).speak(text);
    return monoWav(speech.samples, speech.sampleRate);
}

// A WAV whose header claims a rate and a length; its data is a sparse stretch of zeros, so that a header
// claiming hours costs no disk.
bool writeClaimingWav(const QString& path, int sampleRate, qint64 seconds) {
    // Starts from the header of an empty recording and patches its two size fields, using the
    // offsets of the usual 44-byte header.
    QByteArray header = monoWav({}, sampleRate);
    // Two bytes per sample: two hours at 8000 Hz claims 8000 × 7200 × 2 = 115,200,000 bytes, and 1
    // Hz for 60000 s claims 120,000 bytes, both within quint32.
    const quint32 dataBytes = quint32(qint64(sampleRate) * seconds * 2);
    // The RIFF size at byte 4 counts everything after the first 8 bytes: the 36 remaining header
    // bytes plus the data.
    qToLittleEndian(quint32(36 + dataBytes), header.data() + 4);
    qToLittleEndian(dataBytes, header.data() + 40);
    QFile file(path);
    // Each step runs only if the one before succeeded, so false means the open, the write or the
    // resize failed. The resize makes the file's real length match the length the header claims.
    return file.open(QIODevice::WriteOnly) && file.write(header) == header.size() &&
           file.resize(header.size() + qint64(dataBytes));
}

} // namespace

class TestCourseScore : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    // Puts the score subcommand first, so every caller passes only that command's own options and
    // file names.
    ToolRun score(const QStringList& arguments) {
        return runCourseTool(QStringList{"score"} + arguments, folder.path());
    }

private Q_SLOTS:
    void initTestCase() {
        // Scored in the first data row against the sentence it was made from, and reused by the
        // refusals of a sentence that is not English.
        QVERIFY(writeFile(folder.filePath("said.wav"), spokenWav(sentence)));
        // The data rows call this file stereo silence and expect a null score with no word heard.
        QVERIFY(writeFile(folder.filePath("silence.wav"), toneWav(2, 22050, 2, 0)));
        // It starts with RIFF but is no WAV, and it is expected to be refused as not a readable
        // recording.
        QVERIFY(writeFile(folder.filePath("text.wav"), "RIFF, but only in name\n"));
        // A valid header with no samples, expected to be refused as holding no sound.
        QVERIFY(writeFile(folder.filePath("header only.wav"), monoWav({}, 16000)));
        // A plausible length at an impossible rate, so the refusal can only come from the rate
        // check.
        QVERIFY(writeClaimingWav(folder.filePath("1 Hz.wav"), 1, 60000));
        // A valid rate with a length far beyond the 60-second limit. The refusal is expected to
        // show it as 2:00:00.000.
        QVERIFY(writeClaimingWav(folder.filePath("two hours.wav"), 8000, 2 * 3600));
        // Says "sink" where nearMissIsPrintedWithItsRule expects "think", to provoke the θ→s near
        // miss.
        QVERIFY(writeFile(folder.filePath("sink.wav"), spokenWav("I sink it is fine.")));
        // Without lame no said.mp3 is written, and the MP3 data row then skips itself.
        if (!lamePath().isEmpty())
            QVERIFY(writeFile(folder.filePath("said.mp3"), encodeMp3(spokenWav(sentence))));
    }

    // A lowestScore of -1 means no score at all is expected: the JSON score must be null.
    void printsTheWordsHeardAsOneJsonObject_data() {
        QTest::addColumn<QString>("recording");
        QTest::addColumn<int>("lowestScore");
        // clang-format off
        QTest::newRow("WAV said") << "said.wav" << 80;
        QTest::newRow("MP3 said") << "said.mp3" << 80;
        QTest::newRow("stereo silence") << "silence.wav" << -1;
        // clang-format on
    }
    void printsTheWordsHeardAsOneJsonObject() {
        QFETCH(QString, recording);
        QFETCH(int, lowestScore);
        // Only said.mp3 can be absent, and only when lame is missing.
        if (!QFile::exists(folder.filePath(recording)))
            QSKIP("lame is not installed (scripts/install-deps.sh installs it)");
        const ToolRun run = score({"--sentence", sentence, recording});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        // Exactly one newline means the tool printed one JSON object on one line and nothing else.
        QCOMPARE(run.output.count(u'\n'), 1);
        QJsonParseError error;
        const QJsonObject result = QJsonDocument::fromJson(run.output.toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(run.output));
        // QJsonObject keeps its keys sorted, so this demands exactly these three keys and no
        // others.
        QCOMPARE(result.keys(), (QStringList{"score", "sentence", "words"}));
        QCOMPARE(result["sentence"].toString(), sentence);
        const QJsonArray words = result["words"].toArray();
        QStringList written;
        int heard = 0;
        for (const QJsonValue& word : words) {
            written.append(word["word"].toString());
            QVERIFY(word["heard"].isBool());
            heard += word["heard"].toBool() ? 1 : 0;
        }
        // The words must come back in the order, and with the spelling, that spokenWords gives for
        // the sentence.
        QCOMPARE(written, spokenWords(sentence));
        if (lowestScore < 0) {
            QVERIFY2(result["score"].isNull(), qPrintable(run.output));
            QCOMPARE(heard, 0);
        } else {
            QVERIFY2(result["score"].toInt() >= lowestScore, qPrintable(run.output));
            // The score is the whole percentage of words heard, rounded down: with six words and
            // five heard, 500 / 6 gives 83.
            QCOMPARE(result["score"].toInt(), heard * 100 / int(words.size()));
        }
    }

    // Exit code 1 marks a recording or sentence that cannot be scored, and 2 marks a wrong command
    // line.
    void wrongRecordingOrSentenceIsRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("missing file") << QStringList{"--sentence", sentence, "absent.wav"} << 1 << "absent.wav: no such file";
        QTest::newRow("not a recording") << QStringList{"--sentence", sentence, "text.wav"} << 1 << "text.wav: not a readable recording";
        QTest::newRow("a folder") << QStringList{"--sentence", sentence, "."} << 1 << ".: a folder, not a recording";
        // A device that is not a regular file must be refused without being read.
        QTest::newRow("a device") << QStringList{"--sentence", sentence, "/dev/zero"} << 1 << "/dev/zero: not a regular file";
        QTest::newRow("header only") << QStringList{"--sentence", sentence, "header only.wav"} << 1 << "header only.wav: the recording holds no sound";
        QTest::newRow("1 Hz") << QStringList{"--sentence", sentence, "1 Hz.wav"} << 1 << "1 Hz.wav: a sample rate of 1 Hz cannot be speech (4000 to 192000 Hz)";
        QTest::newRow("two hours") << QStringList{"--sentence", sentence, "two hours.wav"} << 1 << "two hours.wav: it lasts 2:00:00.000; a repetition lasts at most 60 seconds";
        QTest::newRow("no words") << QStringList{"--sentence", " ... ", "said.wav"} << 1 << "no words to score";
        // Only Chinese text: the sentence has words, but the scorer knows none of them.
        QTest::newRow("Chinese sentence") << QStringList{"--sentence", "早上好，你好吗？", "said.wav"} << 1 << "knows none of the sentence's words";
        // 2500 copies of "good morning " make 5000 words and 32,500 characters, far over both
        // limits.
        QTest::newRow("5000 words") << QStringList{"--sentence", QString("good morning ").repeated(2500), "said.wav"} << 1 << "too long to be said at once (at most 120 words and 1000 characters)";
        QTest::newRow("no sentence") << QStringList{"said.wav"} << 2 << "score needs --sentence TEXT";
        QTest::newRow("two recordings") << QStringList{"--sentence", sentence, "said.wav", "said.wav"} << 2 << "wrong number of arguments";
        // clang-format on
    }
    void wrongRecordingOrSentenceIsRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // The time is only logged, to show that even the two-hour header is refused without being
        // read through.
        QElapsedTimer clock;
        clock.start();
        const ToolRun run = score(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // A refusal must print nothing on standard output, so no caller can take it for a result.
        QCOMPARE(run.output, QString());
        qInfo("refused in %lld ms", clock.elapsed());
    }

    // The same speech scores alike whatever its container and rate.
    void containerAndRateChangeNothing_data() {
        QTest::addColumn<int>("sampleRate");
        // clang-format off
        QTest::newRow("8 kHz") << 8000;
        QTest::newRow("16 kHz") << 16000;
        QTest::newRow("44.1 kHz") << 44100;
        QTest::newRow("48 kHz") << 48000;
        // clang-format on
    }
    // Each rate is made from the same synthesis, resampled, and then scored once as WAV and once
    // as MP3.
    void containerAndRateChangeNothing() {
        QFETCH(int, sampleRate);
        if (lamePath().isEmpty())
            QSKIP("lame is not installed (scripts/install-deps.sh installs it)");
        const QString said = "My brother works in a hospital near the river.";
        const Speech speech = SpeechVoice(false, false).speak(said);
        // The speech is resampled from the voice's rate to the row's rate, so only the rate and
        // the container differ between rows.
        const QByteArray wav =
            monoWav(bandLimitedResampling(speech.samples, speech.sampleRate, sampleRate), sampleRate);
        QVERIFY(writeFile(folder.filePath("rate.wav"), wav));
        // 32 kbit/s as a recorder would keep speech: LAME's default at 8 kHz, 8 kbit/s, keeps too little of
        // it for any listener.
        QVERIFY(writeFile(folder.filePath("rate.mp3"), encodeMp3(wav, {"-b", "32"})));
        QList<int> scores;
        for (const char* recording : {"rate.wav", "rate.mp3"}) {
            const ToolRun run = score({"--sentence", said, recording});
            QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
            // isDouble is how QJsonValue reports any JSON number, so a null or missing score fails
            // here.
            const QJsonValue percent = QJsonDocument::fromJson(run.output.toUtf8()).object()["score"];
            QVERIFY2(percent.isDouble(), qPrintable(run.output));
            scores.append(percent.toInt());
        }
        qInfo("WAV %d, MP3 %d", scores[0], scores[1]);
        // The two containers may differ by at most 5 points.
        QVERIFY(std::abs(scores[0] - scores[1]) <= 5);
    }

    // Under a Chinese locale the refusal names the file and the reason in Chinese.
    void refusalIsInTheLearnersLanguage() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL outranks LANG and LC_MESSAGES, so this one setting selects Chinese.
        environment.insert("LC_ALL", "zh_CN.UTF-8");
        const ToolRun run =
            runCourseTool({"score", "--sentence", sentence, "1 Hz.wav"}, folder.path(), environment);
        QCOMPARE(run.exitCode, 1);
        // The Chinese message uses a full-width colon and full-width parentheses.
        QVERIFY2(run.errors.contains("1 Hz.wav：采样率 1 Hz 不可能是语音（应为 4000 至 192000 Hz）"),
                 qPrintable(run.errors));
    }

    void nearMissIsPrintedWithItsRule() {
        // The sentence has five words, and only the second one differs from what sink.wav says.
        const ToolRun run = score({"--sentence", "I think it is fine.", "sink.wav"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const QJsonArray words = QJsonDocument::fromJson(run.output.toUtf8()).object()["words"].toArray();
        QCOMPARE(words.size(), 5);
        // QJsonObject equality demands exactly these keys, so a near_miss key appears only on the
        // word that was near-missed.
        QCOMPARE(words[1].toObject(),
                 (QJsonObject{{"word", "think"}, {"heard", true}, {"near_miss", "θ→s"}}));
        QCOMPARE(words[0].toObject(), (QJsonObject{{"word", "I"}, {"heard", true}}));
    }
};

// Runs the tests without creating a GUI application, since every check goes through a child
// process or files.
QTEST_GUILESS_MAIN(TestCourseScore)
#include "test_course_score.moc"
