/*
 * Checks that AudioMediaPlayer knows a file's length in milliseconds as soon as open returns, for
 * WAV and MP3 tones made by toneWav and encodeMp3. Broken, unsupported or missing files must leave
 * length 0 and never start playing. MP3 rows need the lame encoder and are skipped without it.
 * Every test runs with PULSE_SERVER pointed at a socket that does not exist, so nothing is heard
 * and the factory must report no sound output.
 */
#include "audio/audio_media_player.h"
#include "support/tone_files.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

class TestAudioMediaPlayer : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    // Returns an empty path when writing fails, so the player then gets no file.
    QString putFile(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        return writeFile(path, bytes) ? path : QString();
    }

    // Plays nothing, reports nothing, throws nothing.
    static void verifySilent(AudioMediaPlayer& player) {
        using M = AudioMediaPlayer;
        // After every call in this order, including play right after open, the player must be
        // stopped with length 0.
        for (auto call : {&M::play, &M::stop, &M::play, &M::close, &M::open, &M::play}) {
            (player.*call)();
            QVERIFY(!player.isPlaying());
            QCOMPARE(player.length(), 0);
        }
        player.stop();
        player.close();
    }

private Q_SLOTS:
    // Runs before every other test, so no player is made while a real sound server is still
    // reachable.
    void initTestCase() {
        // No sound server at all, not even the tester's own: these tests must not depend on one or be heard.
        qputenv("PULSE_SERVER", ("unix:" + folder.filePath("no-server")).toUtf8());
    }

    // MP3 rows allow 2 ms either way; WAV lengths must match exactly. The 4 kHz and the 192 kHz,
    // 8-channel rows are accepted bounds; brokenFilesStaySilent's 3999 Hz, 1 MHz and 9-channel
    // rows fall outside them.
    void lengthIsKnownRightAfterOpen_data() {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<qint64>("tolerance");
        // clang-format off
        QTest::newRow("mp3 1.000 s 44.1 kHz mono") << "mp3" << 1.0 << 44100 << 1 << "a.mp3" << qint64(2);
        QTest::newRow("mp3 4.250 s 44.1 kHz mono") << "mp3" << 4.25 << 44100 << 1 << "a.mp3" << qint64(2);
        QTest::newRow("mp3 2.345 s 22.05 kHz stereo") << "mp3" << 2.345 << 22050 << 2 << "a.mp3" << qint64(2);
        QTest::newRow("mp3 with an ID3 tag") << "tagged mp3" << 1.0 << 44100 << 1 << "a.mp3" << qint64(2);
        QTest::newRow("wav 1.000 s 44.1 kHz mono") << "wav" << 1.0 << 44100 << 1 << "Type.wav" << qint64(0);
        QTest::newRow("wav 4.250 s 44.1 kHz mono") << "wav" << 4.25 << 44100 << 1 << "Type.wav" << qint64(0);
        QTest::newRow("wav 0.080 s 22.05 kHz stereo") << "wav" << 0.08 << 22050 << 2 << "Type.wav" << qint64(0);
        // The content decides the format, not the extension.
        QTest::newRow("wav named .mp3") << "wav" << 1.5 << 8000 << 1 << "my_temp.mp3" << qint64(0);
        QTest::newRow("wav at the lowest rate, 4 kHz")
            << "wav" << 0.5 << 4000 << 1 << "Type.wav" << qint64(0);
        QTest::newRow("wav at the highest rate, 192 kHz, 8 channels")
            << "wav" << 0.25 << 192000 << 8 << "Type.wav" << qint64(0);
        // clang-format on
    }

    void lengthIsKnownRightAfterOpen() {
        QFETCH(QString, encoding);
        QFETCH(double, seconds);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        QFETCH(QString, fileName);
        QFETCH(qint64, tolerance);
        QByteArray bytes = toneWav(seconds, sampleRate, channels);
        if (encoding != "wav") {
            if (lamePath().isEmpty())
                QSKIP("lame is not installed (scripts/install-deps.sh installs it)");
            const QStringList tag =
                encoding == "tagged mp3" ? QStringList{"--id3v2-only", "--tt", "Tone"} : QStringList{};
            bytes = encodeMp3(bytes, tag);
            QVERIFY(!bytes.isEmpty());
            // Only the tagged row may start with an ID3 tag, so that row really tests a tag before
            // the audio.
            QCOMPARE(bytes.startsWith("ID3"), encoding == "tagged mp3");
        }
        AudioMediaPlayer player;
        player.setFileName(putFile(fileName, bytes));
        // setFileName alone reads nothing.
        QCOMPARE(player.length(), 0);

        player.open();

        // Expected milliseconds: 2.345 s gives 2345 ms, 0.08 s gives 80 ms.
        const qint64 expected = qRound64(seconds * 1000);
        QVERIFY2(qAbs(player.length() - expected) <= tolerance,
                 qPrintable(QString("length %1 ms, expected %2 ms").arg(player.length()).arg(expected)));
    }

    void brokenFilesStaySilent_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        // A fixed seed gives the same noise on every run; fillRange fills 32768 / 4 = 8192 words.
        QRandomGenerator random(20240611);
        QByteArray noise(32 * 1024, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        // A zero-second tone is a header with no samples.
        const QByteArray wavHeader = toneWav(0, 44100, 1);
        QByteArray truncatedWav = toneWav(1, 44100, 1);
        truncatedWav.truncate(40);

        // clang-format off
        QTest::newRow("missing file") << "missing.mp3" << QByteArray();
        // An empty but not null array writes a zero-byte file, whereas the null array of the row
        // above writes no file at all.
        QTest::newRow("empty file") << "empty.mp3" << QByteArray("");
        QTest::newRow("random bytes named .mp3") << "noise.mp3" << noise;
        QTest::newRow("random bytes named .wav") << "noise.wav" << noise;
        QTest::newRow("wav without samples") << "empty.wav" << wavHeader;
        QTest::newRow("wav cut inside its header") << "cut.wav" << truncatedWav;
        QTest::newRow("ID3 tag and nothing else") << "tag.mp3" << QByteArray("ID3\x04\x00\x00\x00\x00\x00\x00", 10);
        QTest::newRow("frame sync then random bytes") << "sync.mp3" << QByteArray("\xff\xfb") + noise.left(300);
        QTest::newRow("wav at 1 Hz")          << "slow.wav"  << toneWav(20, 1, 1);
        QTest::newRow("wav at 16 Hz")         << "slow.wav"  << toneWav(2, 16, 1);
        QTest::newRow("wav at 3999 Hz")       << "slow.wav"  << toneWav(0.5, 3999, 1);
        QTest::newRow("wav at 1 MHz")         << "fast.wav"  << toneWav(0.1, 1000000, 1);
        QTest::newRow("wav with 9 channels")  << "wide.wav"  << toneWav(0.1, 44100, 9);
        // clang-format on
    }

    void brokenFilesStaySilent() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        AudioMediaPlayer player;
        // Null bytes give a path inside the folder where nothing was written.
        player.setFileName(bytes.isNull() ? folder.filePath(fileName) : putFile(fileName, bytes));
        player.open();
        QCOMPARE(player.length(), 0);
        verifySilent(player);
    }

    void cutMp3KeepsWhatIsLeft() {
        if (lamePath().isEmpty())
            QSKIP("lame is not installed (scripts/install-deps.sh installs it)");
        // Half the bytes of a 2000 ms tone must still give about 1000 ms, within 200 ms either
        // way.
        const QByteArray whole = encodeMp3(toneWav(2, 44100, 1));
        AudioMediaPlayer player;
        player.setFileName(putFile("cut.mp3", whole.left(whole.size() / 2)));
        player.open();
        QVERIFY2(player.length() > 800 && player.length() < 1200,
                 qPrintable(QString::number(player.length())));
    }

    void commandsInAnyOrderAreHarmless() {
        const QString shortTone = putFile("short.wav", toneWav(0.5, 8000, 1));
        const QString longTone = putFile("long.wav", toneWav(1.25, 8000, 1));
        AudioMediaPlayer player;
        using M = AudioMediaPlayer;
        // Commands before any file name are harmless and leave no name.
        for (auto call : {&M::play, &M::stop, &M::close})
            (player.*call)();
        QCOMPARE(player.length(), 0);
        QCOMPARE(player.fileName(), QString());

        player.setFileName(shortTone);
        QCOMPARE(player.length(), 0);
        player.open();
        QCOMPARE(player.length(), 500);
        player.open();
        QCOMPARE(player.length(), 500);

        // A new name keeps the old length until the next open reads the new file.
        player.setFileName(longTone);
        QCOMPARE(player.fileName(), longTone);
        QCOMPARE(player.length(), 500);
        player.open();
        QCOMPARE(player.length(), 1250);

        player.close();
        QCOMPARE(player.length(), 0);
        // A second close is harmless, and open after close reads the same file again.
        player.close();
        player.open();
        QCOMPARE(player.length(), 1250);
    }

    void playWithoutSoundServerStaysSilent() {
        QVERIFY(!AudioMediaPlayerFactory().soundOutputAvailable());
        const auto made = AudioMediaPlayerFactory().createPlayer();
        // createPlayer returns the base type; the cast checks a real AudioMediaPlayer is made even
        // without sound output.
        auto* player = dynamic_cast<AudioMediaPlayer*>(made.get());
        QVERIFY(player);
        player->setFileName(putFile("tone.wav", toneWav(1, 44100, 2)));
        player->open();
        // play cannot start without output, yet the length stays known.
        player->play();
        QVERIFY(!player->isPlaying());
        QCOMPARE(player->length(), 1000);
        player->play();
        player->stop();
        QCOMPARE(player->length(), 1000);
        player->close();
        QCOMPARE(player->length(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAudioMediaPlayer)
#include "test_audio_media_player.moc"
