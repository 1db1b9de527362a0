/*
 * Exercises the SQLite practice history through appendToHistory, readHistory and HistoryStore on
 * real files in temporary folders. The tests check that runs come back unchanged and that files
 * and folders get owner-only modes. They check that a run is written as one transaction, watched
 * through a step hook, and that a killed writer keeps only finished runs. Older schemas must be
 * upgraded on write, while newer, read-only, cut-short or unusable files must be read as far as
 * possible and never changed. Helpers from the history fixture build sample runs and query the
 * file directly.
 */
#include "content/sqlite_library.h"
#include "history/history_store.h"
#include "history_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the writing child until it stops inside run `stopAt`'s transaction, and kills it there.
QStringList killChildWhileWriting(const QString& file, int runs, int stopAt) {
    // Starts the helper program with the file, the number of runs and the run to stop in. It
    // collects every line printed before "stopped", and the caller expects one line per run that
    // finished. If the child ends without printing "stopped", all of its lines are returned once
    // it exits.
    QProcess child;
    child.start(QStringLiteral(HISTORY_STORE_CHILD), {file, QString::number(runs), QString::number(stopAt)});
    QStringList lines;
    // One read may bring several lines, so the inner loop drains them. The outer condition also
    // picks up a line that is already buffered when no new data arrives within 30 seconds.
    while (child.waitForReadyRead(30000) || child.canReadLine())
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            if (line == "stopped") {
                // Killing the child here leaves its transaction open, as a crash would.
                child.kill();
                child.waitForFinished();
                return lines;
            }
            lines << line;
        }
    child.waitForFinished();
    return lines;
}

// The statements of schema version 1, as a store of that version holds them.
const char* const versionOneSchema =
    "CREATE TABLE runs(id INTEGER PRIMARY KEY, screen TEXT NOT NULL, series TEXT NOT NULL,"
    " lesson INTEGER NOT NULL, started_ms INTEGER NOT NULL, ended_ms INTEGER NOT NULL,"
    " sentences INTEGER NOT NULL, finished INTEGER NOT NULL, final_speed INTEGER NOT NULL,"
    " best_speed INTEGER NOT NULL, correct_keys INTEGER NOT NULL, wrong_keys INTEGER NOT NULL,"
    " score INTEGER NOT NULL, replays INTEGER NOT NULL, read_count INTEGER NOT NULL,"
    " follow_count INTEGER NOT NULL);"
    "CREATE TABLE speed_samples(run INTEGER NOT NULL REFERENCES runs(id), position INTEGER NOT NULL,"
    " speed INTEGER NOT NULL);"
    "INSERT INTO runs VALUES(1, 'dictation', '1001', 3, 1767225600000, 1767226200000, 12, 1, 0, 0, 200, 6,"
    " 91, 2, 0, 0);"
    "PRAGMA user_version = 1;";

// A history of 300 runs in trouble of the given kind, in a folder of its own.
class TroubledHistory {
public:
    // With this many runs, cutting the file to 60% leaves some runs readable but not all of them,
    // which the damaged case checks.
    static constexpr int runCount = 300;

    // Here dir must be constructed before file, which takes its path from it; the declaration
    // order below ensures this. Steps run in a fixed order: make the folder, mount it for root,
    // write all runs, then spoil the file. If any step fails, ready stays false and the test
    // skips.
    explicit TroubledHistory(HistoryTrouble kind)
        : file(dir.filePath(QStringLiteral("store/history.sqlite"))) {
        QDir().mkpath(dir.filePath(QStringLiteral("store")));
        // mountFolder returns true for an ordinary user, so the read-only case falls back to file
        // permissions.
        if (kind == HistoryTrouble::ReadOnly && !mountFolder())
            return;
        for (int number = 1; number <= runCount; ++number)
            if (!appendToHistory(file, sampleRun(number)))
                return;
        ready = spoil(kind);
    }
    // The body runs before the members are destroyed. Unmounting and restoring owner rights first
    // lets QTemporaryDir remove the folder afterwards.
    ~TroubledHistory() {
        if (mounted)
            QProcess::execute("umount", {dir.filePath(QStringLiteral("store"))});
        QFile::setPermissions(dir.filePath(QStringLiteral("store")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir dir;
    const QString file;
    bool ready = false;

private:
    // Root, whom permissions do not stop, gets a medium of its own that can be made read-only.
    bool mountFolder() {
        // Without root, permissions are enough and nothing is mounted.
        if (::geteuid() != 0)
            return true;
        // An 8 MB tmpfs covers the store folder, and mounted records whether this worked so the
        // destructor knows to unmount it.
        mounted = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=8m", "tmpfs",
                                              dir.filePath(QStringLiteral("store"))}) == 0;
        return mounted;
    }

    // Newer first confirms all 300 runs are present, then sets the version one above the current
    // schema. Damaged cuts the file to 6/10 of its size, so 1,000,000 bytes become 600,000.
    // ReadOnly remounts the folder read-only, or removes write rights from the file and the folder
    // while keeping the folder enterable. Any other kind returns false, which makes the test skip.
    bool spoil(HistoryTrouble kind) {
        switch (kind) {
        case HistoryTrouble::Newer:
            return queryNumber(file, "SELECT count(*) FROM runs") == runCount &&
                   setVersion(HistoryStore::schemaVersion + 1);
        case HistoryTrouble::Damaged: {
            QFile store(file);
            return store.resize(store.size() * 6 / 10);
        }
        case HistoryTrouble::ReadOnly:
            if (mounted)
                return QProcess::execute("mount",
                                         {"-o", "remount,ro", dir.filePath(QStringLiteral("store"))}) == 0;
            return QFile::setPermissions(file, QFile::ReadOwner) &&
                   QFile::setPermissions(dir.filePath(QStringLiteral("store")),
                                         QFile::ReadOwner | QFile::ExeOwner);
        default:
            return false;
        }
    }

    bool setVersion(int version) {
        sqlite3* db = nullptr;
        sqlite().open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray sql = "PRAGMA user_version = " + QByteArray::number(version);
        const bool done = sqlite().exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite().close(db);
        return done;
    }

    bool mounted = false;
};

// Returns an empty array when the file cannot be opened. It is used to compare the bytes before
// and after a refused write.
QByteArray contentOf(const QString& file) {
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}
} // namespace

class TestHistoryStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The "sub" folder does not exist beforehand, so the first append must create it. Runs of
    // three kinds are stored.
    void runsComeBackAsWritten() {
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sub/history.sqlite"));
        const QList<PracticeRecord> runs{sampleRun(1), sampleRun(2, PracticeKind::Dictation),
                                         sampleRun(3, PracticeKind::FollowReading)};
        for (const PracticeRecord& run : runs)
            QVERIFY(appendToHistory(file, run));
        QCOMPARE(readHistory(file).runs, runs);
        QCOMPARE(queryNumber(file, "PRAGMA user_version"), HistoryStore::schemaVersion);
        // The header's read and write versions are 2 in write-ahead-log mode.
        QFile header(file);
        QVERIFY(header.open(QIODevice::ReadOnly));
        // read(20).mid(18) keeps just the two bytes at offsets 18 and 19.
        QCOMPARE(header.read(20).mid(18), QByteArray("\x02\x02"));
    }

    // While a run is being written another reader sees none of it; after the commit it sees all of it.
    // The record is the learner's alone, whatever the umask: the folders made for it, the file and its log
    // and index are not even readable by others; a file an older version left readable is narrowed.
    void theRecordIsTheLearnersAlone_data() {
        QTest::addColumn<bool>("leftReadable");
        QTest::newRow("made now") << false;
        QTest::newRow("left readable by an older version") << true;
    }
    // A umask of 022 would normally give 0644 files and 0755 folders, so the 0600 and 0700 modes
    // expected below show the store sets them itself. In the left-readable case, the three files
    // are made under this mask before the first append.
    void theRecordIsTheLearnersAlone() {
        QFETCH(bool, leftReadable);
        const mode_t formerMask = ::umask(022);
        const QTemporaryDir dir;
        const QString file = dir.filePath("data/Lexorin/history.sqlite");
        if (leftReadable) {
            QVERIFY(QDir().mkpath(dir.filePath("data/Lexorin")));
            for (const char* suffix : {"", "-wal", "-shm"}) {
                QFile made(file + suffix);
                QVERIFY(made.open(QIODevice::WriteOnly));
            }
        }
        QVERIFY(appendToHistory(file, sampleRun(1)));
        // Keeps a connection open so the -wal and -shm files still exist while their modes are
        // read.
        HistoryStore open(file);
        QVERIFY(open.isOpen());
        ::umask(formerMask);
        // Returns the permission bits, including the setuid, setgid and sticky bits, or 0 when
        // stat fails, so a missing file fails the comparison.
        const auto modeOf = [](const QString& path) {
            struct stat status {};
            return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0u;
        };
        QCOMPARE(modeOf(file), 0600u);
        QCOMPARE(modeOf(file + "-wal"), 0600u);
        QCOMPARE(modeOf(file + "-shm"), 0600u);
        // Folders made by mkpath in the left-readable case keep 0755, so folder modes are checked
        // only when the store made them.
        if (!leftReadable) {
            QCOMPARE(modeOf(dir.filePath("data/Lexorin")), 0700u);
            QCOMPARE(modeOf(dir.filePath("data")), 0700u);
        }
        QCOMPARE(readHistory(file).runs, QList<PracticeRecord>{sampleRun(1)});
    }

    // The hook runs once, just before the second run commits. Other connections then still see
    // only the first run: 1 run, 52 key counts and 2 missed words. After the commit these double
    // to 2, 104 and 4.
    void aRunIsOneTransaction() {
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        QVERIFY(appendToHistory(file, sampleRun(1)));
        QList<int> seenDuringWrite;
        HistoryStore store(file, [&](const char* step) {
            QCOMPARE(QByteArray(step), QByteArray("before commit"));
            seenDuringWrite << queryNumber(file, "SELECT count(*) FROM runs")
                            << queryNumber(file, "SELECT count(*) FROM key_counts")
                            << queryNumber(file, "SELECT count(*) FROM word_misses");
        });
        QVERIFY(store.append(sampleRun(2)));
        // The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(seenDuringWrite, (QList<int>{1, 52, 2}));
        QCOMPARE(queryNumber(file, "SELECT count(*) FROM runs"), 2);
        QCOMPARE(queryNumber(file, "SELECT count(*) FROM key_counts"), 104);
        QCOMPARE(queryNumber(file, "SELECT count(*) FROM word_misses"), 4);
    }

    void aKilledWriterLeavesFinishedRunsAndNoPartOfAnother_data() {
        QTest::addColumn<int>("stopAt");
        QTest::newRow("inside the first run") << 1;
        QTest::newRow("inside the fourth run") << 4;
    }
    // The child plans six runs and is killed inside run stopAt. For stopAt 4, three lines come
    // back, three runs remain with 156 key counts and a quarter total of 3, and the file still
    // accepts a fourth run.
    void aKilledWriterLeavesFinishedRunsAndNoPartOfAnother() {
        QFETCH(int, stopAt);
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        const QStringList lines = killChildWhileWriting(file, 6, stopAt);
        QCOMPARE(lines.size(), stopAt - 1);
        QVERIFY(QFile::exists(file + QStringLiteral("-wal")));
        QList<PracticeRecord> expected;
        for (int number = 1; number < stopAt; ++number)
            expected << sampleRun(number);
        QCOMPARE(readHistory(file).runs, expected);
        QCOMPARE(queryNumber(file, "SELECT count(*) FROM key_counts"), 52 * (stopAt - 1));
        QCOMPARE(queryNumber(file, "SELECT sum(runs) FROM practice_quarters"), stopAt - 1);
        QVERIFY(appendToHistory(file, sampleRun(9)));
        QCOMPARE(readHistory(file).runs.size(), stopAt);
    }

    // A version 1 file is built by hand with one dictation run. Appending run 2 must raise it to
    // the current schema while keeping that run's score and start time. The old run has no key
    // counts, because version 1 had no table for them.
    void anOlderStoreIsMigrated() {
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite().open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite().exec(db, versionOneSchema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite().close(db);

        QVERIFY(appendToHistory(file, sampleRun(2)));
        QCOMPARE(queryNumber(file, "PRAGMA user_version"), HistoryStore::schemaVersion);
        const QList<PracticeRecord> runs = readHistory(file).runs;
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs[0].screen, PracticeKind::Dictation);
        QCOMPARE(runs[0].score, 91);
        QCOMPARE(runs[0].started, QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()));
        QVERIFY(runs[0].keyCounts.isEmpty());
        QCOMPARE(runs[1], sampleRun(2));
    }

    // Every repetition comes back with its sentence, its score or none, and its missed words in order, beside
    // the runs stored before and after it.
    void spokenRepetitionsComeBackAsWritten_data() {
        // A missing score means nothing was caught, while 0 means none was heard, and the two must
        // stay distinct. The sentence with Chinese characters and an accented letter checks that
        // text survives the round trip.
        QTest::addColumn<QList<SpokenRepetition>>("spoken");
        const QString sentence = QStringLiteral("Good morning, Mr. Smith.");
        QTest::newRow("heard in part") << QList<SpokenRepetition>{{sentence, 87, {"Mr.", "Smith."}}};
        QTest::newRow("nothing caught")
            << QList<SpokenRepetition>{{sentence, std::nullopt, {"Good", "morning,", "Mr.", "Smith."}}};
        QTest::newRow("none heard is 0, not nothing caught")
            << QList<SpokenRepetition>{{sentence, 0, {"Good", "morning,", "Mr.", "Smith."}}};
        QTest::newRow("several, in the order said") << QList<SpokenRepetition>{
            {sentence, 100, {}},
            {QStringLiteral("你好 café."), std::nullopt, {QStringLiteral("café.")}},
            {sentence, 50, {"Good", "Smith."}}};
        QTest::newRow("none") << QList<SpokenRepetition>{};
    }
    // The run with repetitions sits between runs of other kinds, to show repetitions stay with
    // their own run. The added 2 counts null scores from the other sample runs, so "nothing
    // caught" expects 2 + 1 = 3.
    void spokenRepetitionsComeBackAsWritten() {
        QFETCH(QList<SpokenRepetition>, spoken);
        PracticeRecord run = sampleRun(2, PracticeKind::FollowReading);
        run.spoken = spoken;
        const QList<PracticeRecord> runs{sampleRun(1, PracticeKind::FollowReading), run, sampleRun(3),
                                         sampleRun(4, PracticeKind::FollowReading)};
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        for (const PracticeRecord& written : runs)
            QVERIFY(appendToHistory(file, written));
        QCOMPARE(readHistory(file).runs, runs);
        QCOMPARE(queryNumber(file, "SELECT count(*) FROM spoken_repetitions WHERE score IS NULL"),
                 2 + int(std::count_if(spoken.cbegin(), spoken.cend(),
                                       [](const SpokenRepetition& said) { return !said.score; })));
    }

    // A file of version 3 is read as it is, then brought up to date when written: its runs stay, and
    // repetitions are kept from then on.
    void aVersionThreeStoreIsBroughtUpToDate() {
        // The runs are stored without repetitions and the file is turned back to version 3.
        // Reading must not change the version. The first append upgrades it, and the earlier runs
        // are then expected in the shape withOlderOutcomes gives them.
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        QList<PracticeRecord> runs = withoutSpoken(
            {sampleRun(1), sampleRun(2, PracticeKind::Dictation), sampleRun(3, PracticeKind::FollowReading)});
        for (const PracticeRecord& run : runs)
            QVERIFY(appendToHistory(file, run));
        QVERIFY(executeSql(file, backToVersionThree));

        const HistoryReading older = readHistory(file);
        QCOMPARE(older.runs, runs);
        QCOMPARE(older.trouble, HistoryTrouble::None);
        QCOMPARE(queryNumber(file, "PRAGMA user_version"), 3);

        runs = withOlderOutcomes(runs);
        runs << sampleRun(4, PracticeKind::FollowReading);
        QVERIFY(appendToHistory(file, runs.last()));
        QCOMPARE(queryNumber(file, "PRAGMA user_version"), HistoryStore::schemaVersion);
        QCOMPARE(readHistory(file).runs, runs);
        QCOMPARE(queryNumber(file, "SELECT count(*) FROM spoken_misses"), 4);
    }

    // Version 99 is above the program's schema, so the store refuses to open, names the version in
    // its problem text, and leaves the version at 99.
    void aStoreFromANewerProgramIsLeftAlone() {
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        sqlite3* db = nullptr;
        sqlite().open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite().exec(db, "CREATE TABLE future(x); PRAGMA user_version = 99;", nullptr, nullptr, nullptr);
        sqlite().close(db);
        HistoryStore store(file);
        QVERIFY(!store.isOpen());
        QVERIFY(store.problem().contains(QStringLiteral("99")));
        QCOMPARE(queryNumber(file, "PRAGMA user_version"), 99);
    }

    // A file in trouble is read as far as it goes, says why, and is never written: a file from a newer
    // program, one on a read-only medium, and one cut short, whose runs before the damage still show.
    void aTroubledStoreIsReadButNeverWritten_data() {
        QTest::addColumn<HistoryTrouble>("kind");
        QTest::newRow("from a newer program") << HistoryTrouble::Newer;
        QTest::newRow("on a read-only medium") << HistoryTrouble::ReadOnly;
        QTest::newRow("cut short") << HistoryTrouble::Damaged;
    }
    // Lessons numbered 1, 2, 3… show that runs are read in order with no gaps. ignoreMessage also
    // fails the test if the refused append emits no such warning. The out parameter must report
    // the same trouble, and the file's bytes must not change.
    void aTroubledStoreIsReadButNeverWritten() {
        QFETCH(HistoryTrouble, kind);
        const TroubledHistory history(kind);
        if (!history.ready)
            QSKIP("no read-only medium or permissions here");
        const QByteArray before = contentOf(history.file);

        const HistoryReading reading = readHistory(history.file);
        QCOMPARE(reading.trouble, kind);
        QVERIFY(!reading.runs.isEmpty());
        if (kind == HistoryTrouble::Damaged)
            QVERIFY(reading.runs.size() < TroubledHistory::runCount);
        else
            QCOMPARE(reading.runs.size(), TroubledHistory::runCount);
        for (qsizetype i = 0; i < reading.runs.size(); ++i)
            QCOMPARE(reading.runs[i].lesson, int(i) + 1);

        HistoryTrouble trouble = HistoryTrouble::None;
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^Lexorin: a practice run could not be added")));
        QVERIFY(!appendToHistory(history.file, sampleRun(TroubledHistory::runCount + 1), &trouble));
        QCOMPARE(trouble, kind);
        QCOMPARE(contentOf(history.file), before);
        QVERIFY(!troubleText(trouble).isEmpty());
    }

    // A store that cannot be made or read fails with a reason and throws nothing.
    void anUnusableStoreFailsQuietly_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder is a file") << "folder is a file";
        QTest::newRow("not a database") << "not a database";
    }
    // The blocker is a non-empty file that is not a database. In the "not a database" case it is
    // the store itself; otherwise the store is placed under it, so its folder cannot be made.
    void anUnusableStoreFailsQuietly() {
        QFETCH(QString, kind);
        const QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write(QByteArray(5000, 'x'));
        blocker.close();
        const QString file = kind == "not a database"
                                 ? blocker.fileName()
                                 : dir.filePath(QStringLiteral("blocker/history.sqlite"));
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^Lexorin: a practice run could not be added")));
        QVERIFY(!appendToHistory(file, sampleRun(1)));
        QVERIFY(readHistory(file).runs.isEmpty());
        HistoryStore store(file);
        QVERIFY(!store.isOpen());
        QVERIFY(!store.problem().isEmpty());
    }
};

// Runs the tests without a GUI application and pulls in the moc output for the class above.
QTEST_GUILESS_MAIN(TestHistoryStore)
#include "test_history_store.moc"
