#include "content/wav_file.h"
#include "speech/spoken_words.h"
#include "speech_voice.h"
#include "support/course_tool.h"
#include "support/tone_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString sentence = "Good morning, how are you today?";

QByteArray spokenWav(const QString& text) {
    const Speech speech = SpeechVoice(true, false).speak(text);
    return monoWav(speech.samples, speech.sampleRate);
}

} // namespace

class TestCourseScore : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    ToolRun score(const QStringList& arguments) {
        return runCourseTool(QStringList{"score"} + arguments, folder.path());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(writeFile(folder.filePath("said.wav"), spokenWav(sentence)));
        QVERIFY(writeFile(folder.filePath("silence.wav"), toneWav(2, 22050, 2, 0)));
        QVERIFY(writeFile(folder.filePath("text.wav"), "RIFF, but only in name\n"));
        if (!lamePath().isEmpty())
            QVERIFY(writeFile(folder.filePath("said.mp3"), encodeMp3(spokenWav(sentence))));
    }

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
        if (!QFile::exists(folder.filePath(recording)))
            QSKIP("lame is not installed (scripts/install-deps.sh installs it)");
        const ToolRun run = score({"--sentence", sentence, recording});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QCOMPARE(run.output.count(u'\n'), 1);
        QJsonParseError error;
        const QJsonObject result = QJsonDocument::fromJson(run.output.toUtf8(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(run.output));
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
        QCOMPARE(written, spokenWords(sentence));
        if (lowestScore < 0) {
            QVERIFY2(result["score"].isNull(), qPrintable(run.output));
            QCOMPARE(heard, 0);
        } else {
            QVERIFY2(result["score"].toInt() >= lowestScore, qPrintable(run.output));
            QCOMPARE(result["score"].toInt(), heard * 100 / int(words.size()));
        }
    }

    void wrongRecordingOrSentenceIsRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("missing file") << QStringList{"--sentence", sentence, "absent.wav"} << 1 << "absent.wav: no such file";
        QTest::newRow("not a recording") << QStringList{"--sentence", sentence, "text.wav"} << 1 << "text.wav: not a readable recording";
        QTest::newRow("a folder") << QStringList{"--sentence", sentence, "."} << 1 << ".: no such file";
        QTest::newRow("no words") << QStringList{"--sentence", " ... ", "said.wav"} << 1 << "no words to score";
        QTest::newRow("no sentence") << QStringList{"said.wav"} << 2 << "score needs --sentence TEXT";
        QTest::newRow("two recordings") << QStringList{"--sentence", sentence, "said.wav", "said.wav"} << 2 << "wrong number of arguments";
        // clang-format on
    }
    void wrongRecordingOrSentenceIsRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const ToolRun run = score(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        QCOMPARE(run.output, QString());
    }
};

QTEST_GUILESS_MAIN(TestCourseScore)
#include "test_course_score.moc"
