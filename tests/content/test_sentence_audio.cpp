/*
 * Tests SentenceAudio, which writes each sentence's recording to my_temp.mp3 in the program
 * folder, or in the cache folder when the program folder cannot be written. It also tests the
 * helpers stopAndClose, startSentencePlayback and replaySentence that drive a MediaPlayer.
 * RecordingMediaPlayer logs each call and the file contents it opened, so the order of calls and
 * what was played can be compared. The cases check that each sentence rewrites the file, that a
 * replay does not, that calls come in order, that lengths follow what was opened, that the cache
 * fallback works, and that a failed write keeps the former recording.
 */
#include "content/sentence_audio.h"
#include "support/program_folder.h"
#include "support/recording_media_player.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Two different byte strings of 15 and 43 bytes; the explicit sizes keep their embedded zero
// bytes.
const QByteArray firstRecording("ID3\x00\xff\xfb\r\n\x00 first", 15);
const QByteArray secondRecording("ID3\x00\xff\xf3\n\r\x1a second, longer than the first one", 43);

// Starts a sentence the way every practice screen does.
void startSentence(SentenceAudio& audio, MediaPlayer& player, const QByteArray& sound) {
    // The player is stopped and closed before the file is rewritten, then opened on the new
    // content.
    stopAndClose(player);
    audio.writeSentenceAudio(sound);
    startSentencePlayback(player, audio.tempAudioPath());
}

// Files larger than maxBytes cannot be written while it lives; root included.
class FileSizeLimit {
public:
    // Lowers only the soft limit and keeps the hard one; with SIGXFSZ ignored, an oversized write
    // fails with an error instead of killing the process.
    explicit FileSizeLimit(rlim_t maxBytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        formerHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{maxBytes, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit and the former signal handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, formerHandler);
    }

private:
    rlimit saved{};
    void (*formerHandler)(int) = nullptr;
};
} // namespace

class TestSentenceAudio : public QObject {
    Q_OBJECT
    QTemporaryDir cacheHome;

private Q_SLOTS:
    void initTestCase() {
        // The fallback folder must not be the tester's own cache.
        qputenv("XDG_CACHE_HOME", cacheHome.path().toUtf8());
    }

    void eachSentenceRewritesTheFile_data() {
        QTest::addColumn<QByteArray>("second");
        // clang-format off
        QTest::newRow("another recording") << secondRecording;
        // An empty recording must also replace the former one.
        QTest::newRow("an empty recording") << QByteArray();
        // clang-format on
    }

    void eachSentenceRewritesTheFile() {
        QFETCH(QByteArray, second);
        ProgramFolder folder;
        SentenceAudio audio(folder.path());
        // The path is known before anything has been written.
        QCOMPARE(audio.tempAudioPath(), folder.filePath("my_temp.mp3"));
        RecordingMediaPlayer player;

        startSentence(audio, player, firstRecording);
        QCOMPARE(folder.content("my_temp.mp3"), firstRecording);
        startSentence(audio, player, second);

        QCOMPARE(folder.content("my_temp.mp3"), second);
        // Each open logs the file's content at that moment, so both recordings appear in order.
        QCOMPARE(player.log().openedContents, (QList<QByteArray>{firstRecording, second}));
        // No other file is left behind in the folder by writing.
        QCOMPARE(folder.files(), QStringList{"my_temp.mp3"});
    }

    void replayPlaysTheFileWithoutRewritingIt() {
        ProgramFolder folder;
        SentenceAudio audio(folder.path());
        RecordingMediaPlayer player;
        startSentence(audio, player, firstRecording);
        QFile file(audio.tempAudioPath());
        // A fixed old time, so any rewrite would show in the modification time.
        const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6));
        QVERIFY(file.open(QIODevice::ReadWrite) &&
                file.setFileTime(longAgo, QFileDevice::FileModificationTime));
        file.close();

        replaySentence(player, audio.tempAudioPath());
        replaySentence(player, audio.tempAudioPath());

        QCOMPARE(QFileInfo(audio.tempAudioPath()).lastModified(), longAgo);
        // Three opens, one from the start and one from each replay, all with the first recording's
        // content.
        QCOMPARE(player.log().openedContents, QList<QByteArray>(3, firstRecording));
    }

    void playerStepsComeInOrder_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("calls");
        // The player logs the file it is given in this URL form of the path.
        const QString file = "file:/lessons/my_temp.mp3";
        // clang-format off
        QTest::newRow("stopAndClose") << "stopAndClose" << QStringList{"stop", "close"};
        QTest::newRow("startSentencePlayback") << "startSentencePlayback" << QStringList{file, "open", "play"};
        QTest::newRow("replaySentence") << "replaySentence" << QStringList{"stop", "close", file, "open", "play"};
        // clang-format on
    }

    void playerStepsComeInOrder() {
        QFETCH(QString, step);
        QFETCH(QStringList, calls);
        RecordingMediaPlayer player;
        const QString path = "/lessons/my_temp.mp3";
        if (step == "stopAndClose")
            stopAndClose(player);
        else if (step == "startSentencePlayback")
            startSentencePlayback(player, path);
        else
            replaySentence(player, path);
        QCOMPARE(player.calls(), calls);
    }

    void lengthIsTheOpenedRecordings() {
        ProgramFolder folder;
        SentenceAudio audio(folder.path());
        RecordingMediaPlayerFactory players;
        // The entry for the sentence path overrides the default, so 1730 rather than 2500 is
        // expected.
        players.lengths().defaultLength = 2500;
        players.lengths().byFileName.insert(audio.tempAudioPath(), 1730);
        const auto player = players.createPlayer();
        // Before any open the length is 0.
        QCOMPARE(player->length(), 0);

        startSentence(audio, *player, firstRecording);
        QCOMPARE(player->length(), 1730);
        // From here every open fails: the length returns to 0 and no further content is logged.
        players.lengths().openFails = true;
        replaySentence(*player, audio.tempAudioPath());
        QCOMPARE(player->length(), 0);
        QCOMPARE(players.log(0).openedContents.size(), 1);
        // The factory keeps track of the player it made as its first.
        QCOMPARE(players.player(0), player.get());
    }

    void unwritableProgramFolderFallsBackToTheCache_data() {
        QTest::addColumn<QString>("kind");
        // clang-format off
        QTest::newRow("program folder is a file") << "file";
        QTest::newRow("program folder is missing") << "missing";
        QTest::newRow("program folder is read-only") << "read-only";
        // clang-format on
    }

    void unwritableProgramFolderFallsBackToTheCache() {
        QFETCH(QString, kind);
        // Root ignores missing write permission, so the folder would not be unwritable.
        if (kind == "read-only" && geteuid() == 0)
            QSKIP("root may write into a read-only folder");
        QTemporaryDir parent;
        const QString programFolder = parent.filePath("program");
        if (kind == "file")
            QVERIFY(QFile(programFolder).open(QIODevice::WriteOnly));
        if (kind == "read-only") {
            QVERIFY(QDir().mkdir(programFolder));
            // Read and search permission only, with no write permission for the owner.
            QVERIFY(QFile::setPermissions(programFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        const QString cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        // The cache folder must lie under the test's own cache home.
        QVERIFY(cacheFolder.startsWith(cacheHome.path()));
        // Removed so that SentenceAudio has to create it.
        QDir(cacheFolder).removeRecursively();

        SentenceAudio audio(programFolder);
        audio.writeSentenceAudio(secondRecording);

        QCOMPARE(audio.tempAudioPath(), QDir(cacheFolder).filePath("my_temp.mp3"));
        QFile written(audio.tempAudioPath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), secondRecording);
        // Nothing was written into the unwritable program folder.
        QVERIFY(!QFile::exists(QDir(programFolder).filePath("my_temp.mp3")));
    }

    void failedWriteKeepsTheFormerRecording() {
        ProgramFolder folder;
        SentenceAudio audio(folder.path());
        audio.writeSentenceAudio(firstRecording);
        const QByteArray tooLarge(64 * 1024, 'x');
        {
            // 4096 bytes is far below the 64 KiB recording, so this write cannot succeed.
            const FileSizeLimit limit(4096);
            audio.writeSentenceAudio(tooLarge);
        }
        // The former recording is intact and no stray file remains.
        QCOMPARE(folder.content("my_temp.mp3"), firstRecording);
        QCOMPARE(folder.files(), QStringList{"my_temp.mp3"});

        // With the limit lifted, the same data is written in full.
        audio.writeSentenceAudio(tooLarge);
        QCOMPARE(folder.content("my_temp.mp3"), tooLarge);
    }
};

QTEST_GUILESS_MAIN(TestSentenceAudio)
#include "test_sentence_audio.moc"
