/*
 * Plays generated tones through AudioMediaPlayer into the null sink of a private PulseAudio server
 * and records the sink's monitor with parec. It then measures, in 10 ms windows, how long, how
 * loudly and how unbroken the tone sounded. The cases check that a clip is heard whole at its
 * level, that a blocked thread does not cut it, and that stop silences it. Others check that a
 * refused format never sounds, that a command queued during a stop runs after the stop, and that
 * the player recovers after the server restarts. initTestCase skips everything when parec or the
 * server is missing, and points PULSE_SERVER at the server.
 */
#include "audio/audio_media_player.h"
#include "content/sentence_audio.h"
#include "support/null_sink_server.h"
#include "support/tone_files.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cmath>

namespace {
// Must match the --rate passed to parec, since measure turns samples into milliseconds with it.
constexpr int recordingRate = 44100;
// Peak of the generated tone as a fraction of full scale; the tests take its RMS as amplitude/√2,
// about 0.354.
constexpr double toneAmplitude = 0.5;

// What arrived at the sink, in 10 ms windows of the recorded mono signal.
struct Loudness {
    // Ten times the number of windows above the threshold.
    qint64 soundedMs = 0;
    // Silence between the first and the last sounded window: a sound that broke off and went on later.
    qint64 gapMs = 0;
    // Root mean square of the sounded windows, 1.0 being full scale.
    double soundedLevel = 0;
};

Loudness measure(const QByteArray& recording) {
    // Reads the raw parec output as 16-bit samples; an odd trailing byte is dropped by the
    // division by 2.
    const auto* samples = reinterpret_cast<const qint16*>(recording.constData());
    const qsizetype count = recording.size() / 2;
    // 441 samples per 10 ms window.
    const int window = recordingRate / 100;
    // Well below the tone's level, well above the silence a null sink gives.
    const double threshold = 0.1 * toneAmplitude / std::sqrt(2.0);
    Loudness loudness;
    double soundedEnergy = 0;
    qint64 quietSinceSound = 0;
    // A trailing partial window is ignored.
    for (qsizetype start = 0; start + window <= count; start += window) {
        double energy = 0;
        for (int i = 0; i < window; ++i)
            energy += std::pow(samples[start + i] / 32768.0, 2);
        if (std::sqrt(energy / window) > threshold) {
            // Quiet before the first sounded window is not counted, and quiet after the last one
            // is never added, so only breaks inside the sound count.
            if (loudness.soundedMs > 0)
                loudness.gapMs += quietSinceSound;
            quietSinceSound = 0;
            loudness.soundedMs += 10;
            soundedEnergy += energy;
        } else {
            quietSinceSound += 10;
        }
    }
    if (loudness.soundedMs > 0)
        loudness.soundedLevel = std::sqrt(soundedEnergy / (loudness.soundedMs / 10 * window));
    return loudness;
}

// Records the null sink's monitor as 16-bit mono at 44.1 kHz.
class MonitorRecording {
public:
    explicit MonitorRecording(const NullSinkServer& server) {
        recorder.start("parec", {"--server=" + server.address(), "--raw", "--latency-msec=20", "-d",
                                 server.monitorSource(), "--format=s16le", "--rate=44100", "--channels=1"});
        // The server keeps silence flowing into the sink, so the first bytes tell that the recording runs.
        started = recorder.waitForStarted(5000) && recorder.waitForReadyRead(5000);
    }
    ~MonitorRecording() { finish(); }

    bool isRecording() const { return started; }

    QByteArray finish() {
        // Terminates parec only while it runs, then collects everything it wrote, because nothing
        // reads the output earlier.
        if (recorder.state() != QProcess::NotRunning) {
            recorder.terminate();
            recorder.waitForFinished(5000);
        }
        return recorder.readAllStandardOutput();
    }

private:
    QProcess recorder;
    bool started = false;
};

// The player hands its last samples over up to half a second before they sound.
void waitForTheSoundSystemToPlayOut() {
    // One second covers the half second of samples still on their way to the sink.
    QTest::qWait(1000);
}
} // namespace

class TestRealAudio : public QObject {
    Q_OBJECT
    NullSinkServer server;
    QTemporaryDir folder;

    // Returns an empty path when the mp3 encoding gives no bytes or the write fails; every call
    // reuses the name clip.<encoding>.
    QString clipFile(const QString& encoding, double seconds, int sampleRate, int channels) {
        QByteArray bytes = toneWav(seconds, sampleRate, channels, toneAmplitude);
        if (encoding == "mp3")
            bytes = encodeMp3(bytes);
        const QString path = folder.filePath("clip." + encoding);
        return !bytes.isEmpty() && writeFile(path, bytes) ? path : QString();
    }

private Q_SLOTS:
    void initTestCase() {
        if (QStandardPaths::findExecutable("parec").isEmpty())
            QSKIP("parec is not installed (scripts/install-deps.sh installs it), so nothing can be heard");
        if (!server.start())
            QSKIP(qPrintable("PulseAudio could not start here, so nothing can be heard: " + server.error()));
        qputenv("PULSE_SERVER", server.address().toUtf8());
    }

    void cleanupTestCase() { server.stop(); }

    // Relies on the PULSE_SERVER set in initTestCase.
    void aSoundServerIsAnOutput() { QVERIFY(AudioMediaPlayerFactory().soundOutputAvailable()); }

    void playedClipIsHeardWhole_data() {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        // clang-format off
        QTest::newRow("mp3 2.000 s 44.1 kHz mono") << "mp3" << 2.0 << 44100 << 1;
        QTest::newRow("wav 1.500 s 22.05 kHz stereo") << "wav" << 1.5 << 22050 << 2;
        // clang-format on
    }

    void playedClipIsHeardWhole() {
        QFETCH(QString, encoding);
        QFETCH(double, seconds);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        if (encoding == "mp3" && lamePath().isEmpty())
            QSKIP("lame is not installed (scripts/install-deps.sh installs it)");
        AudioMediaPlayer player;
        player.setFileName(clipFile(encoding, seconds, sampleRate, channels));
        player.open();
        const qint64 length = player.length();
        // The length reported after open must be within 2 ms of the generated duration.
        QVERIFY(qAbs(length - qRound64(seconds * 1000)) <= 2);
        MonitorRecording recording(server);
        QVERIFY(recording.isRecording());

        player.play();
        QVERIFY(player.isPlaying());
        // Allows the clip's length plus 5 s for playback to end on its own.
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), static_cast<int>(length) + 5000);
        waitForTheSoundSystemToPlayOut();
        const Loudness heard = measure(recording.finish());
        qInfo("heard %lld ms of a %lld ms clip, broken off for %lld ms, at level %.3f", heard.soundedMs,
              length, heard.gapMs, heard.soundedLevel);

        // Five percent slack: a 2000 ms clip must sound for 1900 to 2100 ms.
        QVERIFY(qAbs(heard.soundedMs - length) <= length / 20);
        // At most two silent windows inside the sound.
        QVERIFY(heard.gapMs <= 20);
        const double toneLevel = toneAmplitude / std::sqrt(2.0);
        // For an amplitude of 0.5, the heard RMS must lie within 0.354 ± 0.071.
        QVERIFY2(qAbs(heard.soundedLevel - toneLevel) <= 0.2 * toneLevel,
                 qPrintable(QString("level %1, the tone's %2").arg(heard.soundedLevel).arg(toneLevel)));
    }

    void busyUserInterfaceDoesNotCutTheSound() {
        AudioMediaPlayer player;
        player.setFileName(clipFile("wav", 2, 44100, 1));
        player.open();
        MonitorRecording recording(server);
        QVERIFY(recording.isRecording());

        player.play();
        // Events run for 300 ms first, then the thread sleeps 300 ms with no event processing;
        // playback must keep feeding the sink meanwhile.
        QTest::qWait(300);
        QThread::msleep(300);
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 7000);
        waitForTheSoundSystemToPlayOut();
        const Loudness heard = measure(recording.finish());
        qInfo("heard %lld ms of a 2000 ms clip, broken off for %lld ms, with the thread blocked for 300 ms",
              heard.soundedMs, heard.gapMs);

        QVERIFY(qAbs(heard.soundedMs - 2000) <= 100);
        QVERIFY(heard.gapMs <= 20);
    }

    // A screen's timer may fire whenever events are processed; stopping a sound must not let it in halfway.
    void commandWaitingWhileTheSoundStopsComesAfter() {
        const QString clip = clipFile("wav", 1.5, 44100, 1);
        AudioMediaPlayer player;
        startSentencePlayback(player, clip);
        QVERIFY(player.isPlaying());
        // The queued replay can run only when events are processed, so it stays pending while
        // stopAndClose runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&player, clip] { replaySentence(player, clip); },
            Qt::QueuedConnection);

        stopAndClose(player);
        // Right after stopAndClose the player is idle and empty, which shows the stop let no
        // queued command in halfway.
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.length(), 0);

        // Once the event loop runs, the queued replay reopens the 1.5 s clip and plays it.
        QTRY_VERIFY(player.isPlaying());
        QCOMPARE(player.length(), 1500);
    }

    // A rate of a few hertz crashes the sound system and one of a megahertz it refuses: neither reaches it.
    void formatTheServerRefusesStaysSilent_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("sampleRate");
        // clang-format off
        QTest::newRow("1 MHz") << 0.1 << 1000000;
        QTest::newRow("1 Hz")  << 20.0 << 1;
        QTest::newRow("16 Hz") << 2.0 << 16;
        // clang-format on
    }
    void formatTheServerRefusesStaysSilent() {
        QFETCH(double, seconds);
        QFETCH(int, sampleRate);
        AudioMediaPlayer player;
        player.setFileName(clipFile("wav", seconds, sampleRate, 1));
        player.open();
        // A length of 0 after open shows the format was refused before it reached the server.
        QCOMPARE(player.length(), 0);
        player.play();
        QVERIFY(!player.isPlaying());
        // Stop and close must still work on a player that never played.
        player.stop();
        player.close();
    }

    void stopSilencesTheClip() {
        AudioMediaPlayer player;
        player.setFileName(clipFile("wav", 3, 44100, 1));
        player.open();
        MonitorRecording recording(server);
        QVERIFY(recording.isRecording());

        player.play();
        QVERIFY(player.isPlaying());
        // After 500 ms of play, between 300 and 700 ms must have been heard.
        QTest::qWait(500);
        player.stop();
        QVERIFY(!player.isPlaying());
        // One second lets anything still queued reach the sink, so sound after the stop would be
        // counted.
        QTest::qWait(1000);
        const Loudness heard = measure(recording.finish());
        qInfo("heard %lld ms of a 3000 ms clip stopped after 500 ms", heard.soundedMs);

        QVERIFY(heard.soundedMs >= 300 && heard.soundedMs <= 700);
        // Stop leaves the clip open, so its length stays 3000.
        QCOMPARE(player.length(), 3000);
    }

    // The server goes away in the middle of a clip and comes back: the same player, told to play again, is
    // heard, and the factory tells the output's absence and return.
    void soundComesBackWhenTheServerRestarts() {
        AudioMediaPlayerFactory players;
        AudioMediaPlayer player;
        player.setFileName(clipFile("wav", 2, 44100, 1));
        player.open();
        player.play();
        QVERIFY(player.isPlaying());
        QTest::qWait(300);

        server.stop();
        // With the server gone, the player stops by itself, the factory reports no output, and
        // play does nothing.
        QTRY_VERIFY(!player.isPlaying());
        QVERIFY(!players.soundOutputAvailable());
        player.play();
        QVERIFY(!player.isPlaying());

        QVERIFY2(server.start(), qPrintable(server.error()));
        QVERIFY(players.soundOutputAvailable());
        // Recording starts only now, because its monitor must belong to the restarted server.
        MonitorRecording recording(server);
        QVERIFY(recording.isRecording());
        player.play();
        QVERIFY(player.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 7000);
        waitForTheSoundSystemToPlayOut();
        const Loudness heard = measure(recording.finish());
        qInfo("after the restart heard %lld ms of a 2000 ms clip, broken off for %lld ms", heard.soundedMs,
              heard.gapMs);
        QVERIFY(qAbs(heard.soundedMs - 2000) <= 100);
        QVERIFY(heard.gapMs <= 20);
    }
};

QTEST_GUILESS_MAIN(TestRealAudio)
#include "test_real_audio.moc"
