#include "audio/audio_microphone.h"
#include "content/wav_file.h"
#include "speech/speech_scorer.h"
#include "speech_voice.h"
#include "support/null_sink_server.h"
#include "support/tone_files.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {
const QString sentence = "Where is the nearest railway station?";
} // namespace

// The microphone against a private PulseAudio server whose microphone hears what its null sink plays: a
// sentence played there is recorded at the recogniser's rate and heard by it.
class TestRealMicrophone : public QObject {
    Q_OBJECT
    NullSinkServer server;
    QTemporaryDir folder;

    // Plays a file into the sink, as a learner speaking into the microphone; returns when it has played.
    bool play(const QString& path) {
        QProcess player;
        server.playIntoMicrophone(player, path);
        return player.waitForFinished(20000) && player.exitStatus() == QProcess::NormalExit &&
               player.exitCode() == 0;
    }

    QString toneFile() {
        const QString path = folder.filePath("tone.wav");
        return writeFile(path, toneWav(1.0, 44100, 1, 0.5)) ? path : QString();
    }

private Q_SLOTS:
    // The cases share one server; the last ones unplug its microphone, stop it and start it again.
    void initTestCase() {
        if (QStandardPaths::findExecutable("paplay").isEmpty())
            QSKIP("paplay is not installed (scripts/install-deps.sh installs it)");
        if (!server.startAsTheMicrophone())
            QSKIP(qPrintable("PulseAudio could not start here with a microphone: " + server.error()));
    }

    void cleanupTestCase() { server.stop(); }

    void sentencePlayedIntoTheMicrophoneIsHeard() {
        const Speech speech = SpeechVoice(true, false).speak(sentence);
        const QString path = folder.filePath("sentence.wav");
        QVERIFY(writeFile(path, monoWav(speech.samples, speech.sampleRate)));
        AudioMicrophone microphone;
        double loudest = 0;
        connect(&microphone, &Microphone::levelChanged, this,
                [&loudest](double level) { loudest = std::max(loudest, level); });
        QSignalSpy levels(&microphone, &Microphone::levelChanged);
        QVERIFY(microphone.start());
        QVERIFY(microphone.isRecording());
        // The stream runs before anything is said: what came so far is silence, and is dropped.
        QTRY_VERIFY(levels.count() > 0);
        QVERIFY(!microphone.takeSamples().empty());
        loudest = 0;
        QVERIFY(play(path));
        // The sound reaches the microphone up to a second late.
        QTest::qWait(1500);
        const std::vector<qint16> heard = microphone.takeSamples();
        microphone.stop();
        QVERIFY(!microphone.isRecording());
        qInfo("%.2f s taken, loudest level %.2f", double(heard.size()) / Microphone::sampleRate, loudest);
        QVERIFY(loudest > 0.05);

        SpeechScorer scorer;
        QVERIFY2(scorer.isReady(), qPrintable(scorer.error()));
        const SpokenScore score = scorer.score(sentence, heard);
        qInfo("score %d", score.percent.value_or(-1));
        QVERIFY(score.percent && *score.percent >= 80);
    }

    void unpluggedMicrophoneEndsTheRecordingQuietly() {
        AudioMicrophone microphone;
        QSignalSpy ended(&microphone, &Microphone::ended);
        QSignalSpy levels(&microphone, &Microphone::levelChanged);
        QVERIFY(microphone.start());
        QTRY_VERIFY(levels.count() > 0);
        QVERIFY(server.removeMicrophone());
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(!microphone.isRecording());
        QVERIFY(microphone.takeSamples().empty());
    }

    void soundServerGoneEndsTheRecordingQuietly() {
        QVERIFY(server.addMicrophone());
        AudioMicrophone microphone;
        QSignalSpy ended(&microphone, &Microphone::ended);
        QSignalSpy levels(&microphone, &Microphone::levelChanged);
        QVERIFY(microphone.start());
        QTRY_VERIFY(levels.count() > 0);
        server.stop();
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(!microphone.isRecording());
    }

    // The server stopped by the case before starts again: the same microphone, started again, hears.
    void microphoneComesBackWhenTheServerRestarts() {
        AudioMicrophone microphone;
        QVERIFY(!microphone.start());
        QVERIFY2(server.startAsTheMicrophone(), qPrintable(server.error()));
        double loudest = 0;
        connect(&microphone, &Microphone::levelChanged, this,
                [&loudest](double level) { loudest = std::max(loudest, level); });
        QSignalSpy levels(&microphone, &Microphone::levelChanged);
        QVERIFY(microphone.start());
        QTRY_VERIFY(levels.count() > 0);
        microphone.takeSamples();
        loudest = 0;
        QVERIFY(play(toneFile()));
        QTest::qWait(1500);
        const std::vector<qint16> heard = microphone.takeSamples();
        qInfo("%.2f s taken after the restart, loudest level %.2f",
              double(heard.size()) / Microphone::sampleRate, loudest);
        QVERIFY(loudest > 0.2);
        QVERIFY(microphone.deliveredPosition() >= qint64(heard.size()));
        QVERIFY(microphone.presentPosition() >= microphone.deliveredPosition());
    }
};

QTEST_GUILESS_MAIN(TestRealMicrophone)
#include "test_real_microphone.moc"
