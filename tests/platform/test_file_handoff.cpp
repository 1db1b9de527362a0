/*
 * Tests the hand-off of file paths from a second copy of the program to the one already running,
 * over a local socket in a lock folder. acceptHandedFiles filters, deduplicates and caps a list of
 * paths, counting what it leaves out, and FileHandoffServer listens in the lock folder and emits
 * filesReceived with what it took. handFilesToRunningCopy is the sender and runs on a thread of
 * its own, so the test thread can keep the event loop turning for the server. Raw socket clients
 * play senders that break the protocol: silent, trickling or flooding. A Heartbeat timer proves
 * the event loop kept ticking while they were handled.
 */
#include "platform/file_handoff.h"
#include "platform/termination_signals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Creates or empties the file. A failing QVERIFY returns only from this helper, so the failure is
// recorded but the caller goes on.
void writeFile(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// A client of the hand-off socket that writes what the test tells it, when it tells it.
int connectTo(const QString& folder) {
    // The socket name the server is expected to listen under; connecting here directly bypasses
    // handFilesToRunningCopy, so the test decides what is written and when.
    const QByteArray path = QFile::encodeName(QDir(folder).filePath("lexorin-files.socket"));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Fails when no server is listening in that folder; callers check for -1 with `>= 0`.
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(connection);
        return -1;
    }
    return connection;
}

// Whether the other end has closed the connection, without waiting.
bool closedByServer(int connection) {
    char byte = 0;
    // With MSG_DONTWAIT, recv returns 0 only on an orderly close by the peer. An open but idle
    // connection gives -1 (would block), so it reads as not closed, and any byte that did arrive
    // is consumed.
    return ::recv(connection, &byte, 1, MSG_DONTWAIT) == 0;
}

// The user-interface thread's heartbeat: a precise timer counting its ticks.
struct Heartbeat {
    // Ticks are counted only while the event loop runs, which the QTRY macros do as they wait. A
    // precise 20 ms interval keeps the tick count close to the time that passed.
    Heartbeat() {
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] { ++ticks; });
        timer.start(20);
    }
    QTimer timer;
    int ticks = 0;
};

} // namespace

class TestFileHandoff : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Each test builds its own server on this same folder, so each relies on the previous test's
    // server, destroyed at that test's end, having let go of it.
    QString lockFolder;
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

private Q_SLOTS:
    // Runs once before all tests. Every rejected entry is named like an audio file (a file with a
    // line break, a folder, a pipe), so only its kind or spelling can cause the refusal.
    void initTestCase() {
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkdir("lock"));
        lockFolder = path("lock");
        writeFile(path("one.mp3"));
        writeFile(path("two.lrc"));
        writeFile(path("line\nbreak.mp3"));
        QVERIFY(QDir(folder.path()).mkdir("folder.mp3"));
        // A FIFO with no writer would block whoever opens it for reading.
        QVERIFY(::mkfifo(QFile::encodeName(path("pipe.mp3")).constData(), 0600) == 0);
        QVERIFY(QFile::link(path("one.mp3"), path("link.mp3")));
    }

    void onlyAbsolutePathsOfFilesAreTakenOnce_data() {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("taken");
        const QString one = path("one.mp3");
        const QString two = path("two.lrc");
        QTest::newRow("files, in the order given") << QStringList{two, one} << QStringList{two, one};
        // Both extra spellings name the same files, so the comparison works on a normalised path,
        // and the first spelling seen is the one kept.
        QTest::newRow("a file given twice, once spelt otherwise")
            << QStringList{one, two, one, folder.path() + "/./one.mp3", folder.path() + "//two.lrc"}
            << QStringList{one, two};
        // The relative name is dropped even though such a file exists in the fixture folder; only
        // the absolute spelling is taken.
        QTest::newRow("relative") << QStringList{"one.mp3", one} << QStringList{one};
        QTest::newRow("missing") << QStringList{path("missing.mp3"), two} << QStringList{two};
        QTest::newRow("with a line break") << QStringList{path("line\nbreak.mp3")} << QStringList{};
        QTest::newRow("a folder") << QStringList{path("folder.mp3")} << QStringList{};
        QTest::newRow("a pipe, which would block its reader")
            << QStringList{path("pipe.mp3")} << QStringList{};
        QTest::newRow("a device") << QStringList{"/dev/zero"} << QStringList{};
        // A symbolic link is kept under its own path, not replaced by the file it points to.
        QTest::newRow("a link to a file") << QStringList{path("link.mp3")} << QStringList{path("link.mp3")};
        QTest::newRow("nothing") << QStringList{} << QStringList{};
    }
    void onlyAbsolutePathsOfFilesAreTakenOnce() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, taken);
        const HandedFiles handed = acceptHandedFiles(given);
        QCOMPARE(handed.paths, taken);
        // No row reaches the default limit, so nothing is ever counted as left out here.
        QCOMPARE(handed.leftOut, 0);
    }

    void pathsBeyondTheLimitAreCountedNotTaken_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<int>("leftOut");
        // The given list has three distinct paths, in order missing, one, two, and the limit caps
        // how many are looked at. With limit 3 all three are looked at and two taken. With limit
        // 2, missing and one are looked at and two is left out, giving 1. With limit 1, only the
        // missing file is looked at and the other two are left out, giving 2.
        QTest::newRow("below the limit") << 5 << QStringList{"one.mp3", "two.lrc"} << 0;
        QTest::newRow("at the limit") << 3 << QStringList{"one.mp3", "two.lrc"} << 0;
        QTest::newRow("beyond the limit") << 2 << QStringList{"one.mp3"} << 1;
        QTest::newRow("a missing file looked at counts") << 1 << QStringList{} << 2;
    }
    void pathsBeyondTheLimitAreCountedNotTaken() {
        QFETCH(int, limit);
        QFETCH(QStringList, taken);
        QFETCH(int, leftOut);
        // Duplicates count once, whether taken or left out.
        const QStringList given{path("missing.mp3"), path("one.mp3"), path("one.mp3"), path("two.lrc"),
                                path("two.lrc")};
        QStringList takenPaths;
        for (const QString& name : taken)
            takenPaths << path(name);
        // Without the limit argument, none of the five paths would be left out, as the first test
        // shows.
        const HandedFiles handed = acceptHandedFiles(given, limit);
        QCOMPARE(handed.paths, takenPaths);
        QCOMPARE(handed.leftOut, qsizetype(leftOut));
    }

    // A hung sender holds nothing up: files sent meanwhile arrive, the timers tick, an ending signal is
    // heard, and the hung connection is closed by the server within its deadline.
    void aSilentSenderHoldsNothingUp() {
        // This server stays in scope for the whole test; the silent connection below is made to it
        // before the real sender starts.
        FileHandoffServer server(lockFolder);
        QVERIFY(server.isListening());
        QStringList received;
        connect(&server, &FileHandoffServer::filesReceived, this,
                [&received](const QStringList& paths) { received = paths; });
        TerminationSignals ending;
        bool endingHeard = false;
        connect(&ending, &TerminationSignals::terminationRequested, this,
                [&endingHeard] { endingHeard = true; });
        Heartbeat heartbeat;

        // A connected client that never writes; the server must keep serving other senders while
        // it waits on this one.
        const int silent = connectTo(lockFolder);
        QVERIFY(silent >= 0);
        std::atomic<bool> sent = false;
        // The call blocks on socket I/O, so it runs off the test thread; `sent` is atomic because
        // this thread writes it while the test thread may read it.
        std::thread sender([&] { sent = handFilesToRunningCopy(lockFolder, {path("one.mp3")}); });
        // The default action of SIGTERM would end the test process, so this relies on
        // TerminationSignals, built above, having taken the signal over; it then reports it
        // through the event loop.
        QVERIFY(::raise(SIGTERM) == 0);
        // QTRY_VERIFY keeps processing events while it waits, which is what lets the server read
        // and the signal notifier fire.
        QTRY_VERIFY(!received.isEmpty() && endingHeard);
        sender.join();
        QVERIFY(sent);
        QCOMPARE(received, QStringList{path("one.mp3")});
        // Checks that the silent connection is still open after the real files arrived, so the
        // real sender was not served by first dropping the silent one.
        QVERIFY2(!closedByServer(silent), "the real sender was served only once the silent one was let go");
        QTRY_VERIFY_WITH_TIMEOUT(closedByServer(silent), 5000);
        // The deadline is one second; a heartbeat of 20 ms beat on while it ran.
        QVERIFY2(heartbeat.ticks >= 10, qPrintable(QString::number(heartbeat.ticks)));
        ::close(silent);
    }

    // A byte now and then does not keep a connection open: the deadline is for the whole message.
    void aTricklingSenderIsCutOff() {
        // Every connection to filesReceived below is made before any sender writes, so no emission
        // can be missed.
        FileHandoffServer server(lockFolder);
        QVERIFY(server.isListening());
        bool anyReceived = false;
        connect(&server, &FileHandoffServer::filesReceived, this, [&anyReceived] { anyReceived = true; });
        Heartbeat heartbeat;
        const int trickling = connectTo(lockFolder);
        QVERIFY(trickling >= 0);
        // One encoded path ended by a NUL byte, the shape in which a path is sent on this socket.
        const QByteArray message = QFile::encodeName(path("one.mp3")) + '\0';
        std::atomic<bool> cutOff = false;
        std::atomic<bool> stop = false;
        std::thread trickle([&] {
            for (int sent = 0; !stop; ++sent) {
                // Sends one byte every 200 ms, wrapping around the message with `sent %
                // message.size()`. MSG_NOSIGNAL turns a write to a closed socket into a failed
                // return instead of a SIGPIPE that would end the process.
                if (::send(trickling, message.constData() + sent % message.size(), 1, MSG_NOSIGNAL) != 1) {
                    cutOff = true;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
        // Far longer than the server's deadline, so a server that never cuts off fails here and
        // not by hanging.
        QTRY_VERIFY_WITH_TIMEOUT(cutOff, 8000);
        stop = true;
        trickle.join();
        // The bytes that did arrive, a whole path among them, were not passed on as a partial
        // message.
        QVERIFY(!anyReceived);
        QVERIFY2(heartbeat.ticks >= 10, qPrintable(QString::number(heartbeat.ticks)));
        ::close(trickling);
    }

    // The largest message the socket takes: tens of thousands of paths, duplicates among them, of which the
    // first thousand distinct are looked at and the rest counted.
    void aHugeHandoffIsCappedAndCounted() {
        QTemporaryDir many;
        QStringList files;
        // 1200 real files, so the first handedFileLimit distinct paths all exist as long as that
        // limit is no more than 1200.
        for (int index = 0; index < 1200; ++index) {
            files << QDir(many.path()).filePath(QString::number(index) + ".mp3");
            writeFile(files.last());
        }
        // The message is the 1200 files, then the first 500 again as duplicates, then paths to
        // files that do not exist, numbered from 1200, until it holds 20000 entries. That makes
        // 20000 - 500 = 19500 distinct paths.
        QStringList message = files;
        message << files.mid(0, 500);
        for (int index = 1200; message.size() < 20000; ++index)
            message << QDir(many.path()).filePath(QString::number(index) + ".mp3");
        const qsizetype distinct = message.size() - 500;

        FileHandoffServer server(lockFolder);
        QStringList received;
        qsizetype leftOut = -1;
        connect(&server, &FileHandoffServer::filesReceived, this,
                [&](const QStringList& paths, qsizetype left) {
                    received = paths;
                    leftOut = left;
                });
        Heartbeat heartbeat;
        std::atomic<bool> sent = false;
        std::thread sender([&] { sent = handFilesToRunningCopy(lockFolder, message); });
        // leftOut starts at -1 and so marks that no hand-off has arrived yet.
        QTRY_VERIFY_WITH_TIMEOUT(leftOut >= 0, 10000);
        sender.join();
        QVERIFY(sent);
        // The taken paths are the first distinct ones in the order sent; every distinct path after
        // them, duplicates not counted, is in leftOut.
        QCOMPARE(received, files.mid(0, handedFileLimit));
        QCOMPARE(leftOut, distinct - handedFileLimit);
        QVERIFY(heartbeat.ticks > 0);
    }

    // A message larger than any sender writes is dropped whole; the sender never writes one.
    void aMessageOverTheLimitIsDropped() {
        FileHandoffServer server(lockFolder);
        bool anyReceived = false;
        connect(&server, &FileHandoffServer::filesReceived, this, [&anyReceived] { anyReceived = true; });
        const int flooding = connectTo(lockFolder);
        QVERIFY(flooding >= 0);
        std::atomic<bool> cutOff = false;
        std::thread flood([&] {
            // 1024 blocks of 4096 bytes, 4 MiB of 'a' with no NUL, so no path ever ends. The
            // server must close the connection, and then send returns 0 or -1.
            const QByteArray block = QByteArray(4096, 'a');
            for (int sent = 0; sent < 1024; ++sent)
                if (::send(flooding, block.constData(), size_t(block.size()), MSG_NOSIGNAL) <= 0) {
                    cutOff = true;
                    return;
                }
        });
        QTRY_VERIFY_WITH_TIMEOUT(cutOff, 5000);
        flood.join();
        QVERIFY(!anyReceived);
        ::close(flooding);

        // Paths beyond the limit stay with the sender, which sends whole paths only.
        QStringList longList;
        // 80000 copies of one path are more than a single message holds; the sender writes only
        // the whole paths that fit, and the server reduces them to one distinct path.
        for (int index = 0; index < 80000; ++index)
            longList << path("one.mp3");
        std::atomic<bool> sent = false;
        std::thread sender([&] { sent = handFilesToRunningCopy(lockFolder, longList); });
        QStringList received;
        // Connecting after the sender thread starts loses nothing: filesReceived is emitted on
        // this thread, which handles no events until the QTRY below.
        connect(&server, &FileHandoffServer::filesReceived, this,
                [&received](const QStringList& paths) { received = paths; });
        QTRY_COMPARE_WITH_TIMEOUT(received, QStringList{path("one.mp3")}, 10000);
        sender.join();
        QVERIFY(sent);
    }
};

// QCoreApplication is enough here: timers, sockets and signal notifiers need an event loop but no
// widgets.
QTEST_GUILESS_MAIN(TestFileHandoff)
#include "test_file_handoff.moc"
