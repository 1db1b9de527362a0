/*
 * Checks that a microphone, whether the audio module's factory makes it or it is built directly,
 * stays silent when no sound server can be reached. In that case start fails, nothing is
 * recording, no samples can be taken and neither signal fires. A factory whose createPlayer gives
 * null also hands back a microphone that will not start. initTestCase points the sound client at a
 * socket inside an empty temporary folder before any case runs.
 */
#include "audio/audio_media_player.h"
#include "audio/audio_microphone.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Without a sound server there is no microphone: nothing records, nothing fails.
class TestMicrophone : public QObject {
    Q_OBJECT
    QTemporaryDir runtime;

private Q_SLOTS:
    void initTestCase() {
        // Before anything asks the sound system, which is looked up once per process.
        qputenv("PULSE_SERVER", ("unix:" + runtime.filePath("no-server")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }

    void microphoneWithoutSoundServerNeverRecords_data() {
        QTest::addColumn<bool>("fromFactory");
        QTest::newRow("audio module's") << true;
        QTest::newRow("direct") << false;
    }
    void microphoneWithoutSoundServerNeverRecords() {
        QFETCH(bool, fromFactory);
        AudioMediaPlayerFactory factory;
        const std::unique_ptr<Microphone> microphone =
            fromFactory ? factory.createMicrophone() : std::make_unique<AudioMicrophone>();
        QSignalSpy levels(microphone.get(), &Microphone::levelChanged);
        QSignalSpy ended(microphone.get(), &Microphone::ended);
        QVERIFY(!microphone->start());
        QVERIFY(!microphone->isRecording());
        // Gives any stray level or end signal time to arrive and be counted.
        QTest::qWait(200);
        QVERIFY(microphone->takeSamples().empty());
        // Stopping a microphone that never started must be harmless and emit nothing.
        microphone->stop();
        QCOMPARE(levels.count(), 0);
        QCOMPARE(ended.count(), 0);
    }

    void factoryWithoutSoundSystemGivesAMicrophoneThatNeverRecords() {
        // Only createPlayer is overridden, so createMicrophone comes from MediaPlayerFactory
        // itself.
        struct SilentFactory : MediaPlayerFactory {
            std::unique_ptr<MediaPlayer> createPlayer() override { return nullptr; }
        } factory;
        const std::unique_ptr<Microphone> microphone = factory.createMicrophone();
        QVERIFY(!microphone->start());
        QVERIFY(!microphone->isRecording());
        QVERIFY(microphone->takeSamples().empty());
    }
};

QTEST_GUILESS_MAIN(TestMicrophone)
#include "test_microphone.moc"
