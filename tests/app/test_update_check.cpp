/*
 * Runs the update check against a loopback HTTP server and checks what reaches the user.
 * downloadVersionFile fetches the version text within a time limit and gives an empty optional on
 * any failure. announceNewerVersion takes that result; only when the text names a newer version
 * does it record one notice and one opened download page on the TestServices doubles and return
 * true. VersionCheckProcess runs a separate helper program for the same fetch and emits answered
 * when the helper ends. The rows imply the program is at 7.3.
 */
#include "app/update_check.h"
#include "network/version_check_process.h"
#include "network/version_download.h"
#include "platform/message_box_dialogs.h"
#include "support/test_services.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <unistd.h>

namespace {

// A one-page web server on the loopback address that answers every request with the same body, or not at all.
class VersionServer : public QObject {
public:
    // Body sends the whole file and closes; Never reads each request and stays silent; Trickle
    // promises 100000 bytes, sends one, then a blank every 50 ms, so the body never completes.
    enum class Answer { Body, Never, Trickle };

    // Listens on a port the system picks; every accepted socket answers from its own readyRead, so
    // each connection is served alike and none waits for another.
    VersionServer(QByteArray body, Answer answer) : body(std::move(body)), answer(answer) {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { reply(socket); });
        });
    }
    // The port comes from serverPort, so two servers in one test get different URLs.
    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/version.txt").arg(server.serverPort()));
    }
    // Blocks this thread until a client connects.
    bool connectionArrives(int timeoutMs) { return server.waitForNewConnection(timeoutMs); }

private:
    // Replies only once a single read holds the blank line that ends the request headers; in Never
    // mode the request is drained and dropped.
    void reply(QTcpSocket* socket) {
        if (!socket->readAll().contains("\r\n\r\n") || answer == Answer::Never)
            return;
        if (answer == Answer::Trickle) {
            // The one body byte is "8", a newer version if a partial body were accepted, so
            // getting nothing proves the cut-off body was discarded.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n8");
            // Parented to the socket, so the drip stops when the socket is destroyed.
            auto* drip = new QTimer(socket);
            connect(drip, &QTimer::timeout, socket, [socket] { socket->write(" "); });
            drip->start(50);
            return;
        }
        // Content-Length matches the body exactly, and disconnectFromHost closes only after the
        // written bytes are flushed.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QByteArray body;
    Answer answer;
};

// A loopback port nobody listens on.
QUrl closedPort() {
    // Binds a free port, reads its number and releases it when probe is destroyed on return,
    // leaving a port with no listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QUrl(QStringLiteral("http://127.0.0.1:%1/version.txt").arg(probe.serverPort()));
}

// The version check helper this test started, by its parent and its name; 0 when none runs.
pid_t helperOfThisProcess() {
    // Reads each /proc entry's stat line (Linux only); entries that cannot be opened are skipped.
    const QString parent = QString::number(::getpid());
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid …"
        const QString line = QString::fromUtf8(stat.readAll());
        // A process name may hold blanks or parentheses, so fields are split after the last ")":
        // +2 skips it and its blank, leaving state at index 0 and the parent id at index 1.
        const QStringList afterName = line.mid(line.lastIndexOf(u')') + 2).split(u' ');
        // The kernel keeps at most 15 characters of a process name, so a longer helper name shows
        // up cut to this 15-character prefix; the parent check leaves out helpers of other runs.
        if (line.contains("(lexorin-version") && afterName.value(1) == parent)
            return pid_t(entry.toInt());
    }
    return 0;
}

// What the program hears from its helper: the answer, once the helper has ended.
std::optional<QString> helperAnswer(const QString& helper, const QUrl& versionFile) {
    // The helper gets 10 s and the spy waits 20 s; without a signal the text "no answer" is
    // returned, which matches no expected value, so the compare fails instead of matching an empty
    // optional.
    VersionCheckProcess process(helper, versionFile, 10'000);
    QSignalSpy answered(&process, &VersionCheckProcess::answered);
    process.listen();
    if (!answered.wait(20'000))
        return QStringLiteral("no answer");
    return answered.first().first().value<std::optional<QString>>();
}

} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newerVersionIsAnnounced_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("newer");
        // clang-format off
        QTest::newRow("same version") << QByteArray("7.3") << false;
        // Versions compare as numbers: 7.30 equals 7.3, while 7.31 below is newer.
        QTest::newRow("trailing zero") << QByteArray("7.30") << false;
        QTest::newRow("same version with words") << QByteArray("7.3 beta") << false;
        QTest::newRow("older") << QByteArray("6.9") << false;
        QTest::newRow("letters only") << QByteArray("latest") << false;
        QTest::newRow("empty body") << QByteArray() << false;
        QTest::newRow("error page") << QByteArray("<html><body>Not here</body></html>") << false;
        QTest::newRow("7.31") << QByteArray("7.31") << true;
        QTest::newRow("8") << QByteArray("8") << true;
        QTest::newRow("10.0") << QByteArray("10.0") << true;
        // Blanks around digits and dot are ignored, so " 8 . 0" reads as 8.0.
        QTest::newRow("blanks inside") << QByteArray(" 8 . 0") << true;
        // clang-format on
    }
    void newerVersionIsAnnounced() {
        QFETCH(QByteArray, body);
        QFETCH(bool, newer);
        TestServices test;
        VersionServer server(body, VersionServer::Answer::Body);
        QCOMPARE(announceNewerVersion(test.dialogs, test.webPages, downloadVersionFile(server.url(), 10'000)),
                 newer);
        if (!newer) {
            QVERIFY(test.dialogs.shown.isEmpty());
            QVERIFY(test.webPages.opened.isEmpty());
            return;
        }
        // The dialog double joins kind, title and text with "|"; the version text goes in exactly
        // as fetched.
        QCOMPARE(test.dialogs.shown, QStringList{"notice|Lexorin|软件已升级至" + QString::fromUtf8(body) +
                                                 "版，请下载安装最新版本！"});
        QCOMPARE(test.webPages.opened, QList<QUrl>{QUrl(LEXORIN_DOWNLOAD_URL)});
    }

    // The program's download: the helper program fetches, the program hears its answer when it ends.
    void theHelperProgramFetchesForTheProgram_data() {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<QString>>("answer");
        // clang-format off
        QTest::newRow("newer")          << LEXORIN_VERSION_CHECK << QByteArray("8.0") << std::optional<QString>("8.0");
        // The helper reports the text whether or not it is newer; only announceNewerVersion
        // decides.
        QTest::newRow("same version")   << LEXORIN_VERSION_CHECK << QByteArray("7.3") << std::optional<QString>("7.3");
        QTest::newRow("Chinese words")  << LEXORIN_VERSION_CHECK << QByteArray("8.0 新版") << std::optional<QString>("8.0 新版");
        // A helper that cannot start gives an empty answer, the same as a failed download.
        QTest::newRow("helper missing") << "/nonexistent/lexorin-version-check" << QByteArray("8.0") << std::optional<QString>();
        // clang-format on
    }
    void theHelperProgramFetchesForTheProgram() {
        QFETCH(QString, helper);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<QString>, answer);
        VersionServer server(body, VersionServer::Answer::Body);
        QCOMPARE(helperAnswer(helper, server.url()), answer);
    }

    // A failed download is answered as nothing, and nothing is announced.
    void theHelperAnswersNothingWhenTheDownloadFails() {
        QCOMPARE(helperAnswer(LEXORIN_VERSION_CHECK, closedPort()), std::optional<QString>());
    }

    // A request that the network swallows holds nothing: the program runs on without an answer, and its end
    // ends the helper rather than waiting out the timeout (an hour here: waiting would hang the test).
    void aSwallowedRequestHoldsNothing() {
        VersionServer silent("9.0", VersionServer::Answer::Never);
        pid_t helperId = 0;
        {
            // With an hour's timeout the helper would outlive the test unless destroying process
            // ends it.
            VersionCheckProcess process(LEXORIN_VERSION_CHECK, silent.url(), 3'600'000);
            QSignalSpy answered(&process, &VersionCheckProcess::answered);
            process.listen();
            QVERIFY(silent.connectionArrives(20'000));
            // Must run while the helper lives; after the block it can no longer be found.
            helperId = helperOfThisProcess();
            QVERIFY(helperId > 0);
            // Lets the event loop run, so any answer would have arrived before answered is checked
            // empty.
            QTest::qWait(200);
            QVERIFY(answered.isEmpty());
        }
        // Signal 0 only checks existence, and a zombie still passes, so -1 means the helper was
        // ended and reaped before the destructor returned.
        QCOMPARE(::kill(helperId, 0), -1);
    }

    void messageKeepsTheVersionTextAsFetched() {
        TestServices test;
        // Passed directly, without a download, to show "\r\n" is not trimmed from the message.
        QVERIFY(announceNewerVersion(test.dialogs, test.webPages, QStringLiteral("8.0\r\n")));
        QCOMPARE(test.dialogs.shown,
                 QStringList{"notice|Lexorin|软件已升级至8.0\r\n版，请下载安装最新版本！"});
    }

    // The notice keeps at most three lines and 120 characters, then "…": "9.0 " plus 116 x makes
    // 120, and of 5001 lines only the first three stay.
    void longVersionTextIsShownCut_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QByteArray manyLines = "9.0";
        for (int line = 0; line < 5000; ++line)
            manyLines += "\nline";
        // clang-format off
        QTest::newRow("thousands of lines") << manyLines               << "9.0\nline\nline…";
        QTest::newRow("one very long line") << "9.0 " + QByteArray(5000, 'x') << "9.0 " + QString(116, u'x') + "…";
        QTest::newRow("three lines kept")   << QByteArray("9.0\nnew\nfast") << "9.0\nnew\nfast";
        // clang-format on
    }
    void longVersionTextIsShownCut() {
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        TestServices test;
        VersionServer server(body, VersionServer::Answer::Body);
        QVERIFY(announceNewerVersion(test.dialogs, test.webPages, downloadVersionFile(server.url(), 10'000)));
        QCOMPARE(test.dialogs.shown,
                 QStringList{"notice|Lexorin|软件已升级至" + shown + "版，请下载安装最新版本！"});
    }

    // Each row's number indexes addresses below, so the two orders must match.
    void failuresAreSilent_data() {
        QTest::addColumn<int>("failure");
        // clang-format off
        QTest::newRow("closed port") << 0;
        QTest::newRow("server never answers") << 1;
        QTest::newRow("oversized body") << 2;
        QTest::newRow("server trickles bytes") << 3;
        QTest::newRow("unknown host") << 4;
        // clang-format on
    }
    void failuresAreSilent() {
        QFETCH(int, failure);
        TestServices test;
        VersionServer silent("9.0", VersionServer::Answer::Never);
        VersionServer oversized("9.0" + QByteArray(200 * 1024, ' '), VersionServer::Answer::Body);
        VersionServer trickling("9.0", VersionServer::Answer::Trickle);
        // The .invalid top-level domain is reserved and never resolves.
        const QList<QUrl> addresses{closedPort(), silent.url(), oversized.url(), trickling.url(),
                                    QUrl("https://lexorin.invalid/version.txt")};
        // Trickled bytes keep arriving, so only a 300 ms limit on the whole download can end it.
        const std::optional<QString> fetched = downloadVersionFile(addresses.at(failure), 300);
        QCOMPARE(fetched, std::optional<QString>());
        QVERIFY(!announceNewerVersion(test.dialogs, test.webPages, fetched));
        QVERIFY(test.dialogs.shown.isEmpty());
        QVERIFY(test.webPages.opened.isEmpty());
    }

    void markupInTheVersionTextIsShownAsText() {
        QString shownText;
        // Starts as RichText so a missing box leaves a value that fails the format check.
        Qt::TextFormat shownFormat = Qt::RichText;
        // Fires once the message box's own event loop runs; accepting the box lets notice return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shownText = box->text();
            shownFormat = box->textFormat();
            box->accept();
        });
        MessageBoxDialogs().notice("Lexorin", newerVersionMessage("9<b>bold</b>"));
        // Plain text, so the tags show literally instead of as bold.
        QCOMPARE(shownFormat, Qt::PlainText);
        QCOMPARE(shownText, QString("软件已升级至9<b>bold</b>版，请下载安装最新版本！"));
    }
};

// QTEST_MAIN makes a QApplication, which the message box test needs.
QTEST_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
