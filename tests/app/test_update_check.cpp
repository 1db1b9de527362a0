#include "app/startup.h"
#include "app/update_check.h"
#include "network/version_check_process.h"
#include "network/version_download.h"
#include "platform/message_box_dialogs.h"
#include "platform/single_instance.h"
#include "support/test_services.h"

#include <QApplication>
#include <QMessageBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

// A one-page web server on the loopback address that answers every request with the same body, or not at all.
class VersionServer : public QObject {
public:
    enum class Answer { Body, Never, Trickle };

    VersionServer(QByteArray body, Answer answer) : body(std::move(body)), answer(answer) {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { reply(socket); });
        });
    }
    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/version.txt").arg(server.serverPort()));
    }
    // Blocks this thread until a client connects.
    bool connectionArrives(int timeoutMs) { return server.waitForNewConnection(timeoutMs); }

private:
    void reply(QTcpSocket* socket) {
        if (!socket->readAll().contains("\r\n\r\n") || answer == Answer::Never)
            return;
        if (answer == Answer::Trickle) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n8");
            auto* drip = new QTimer(socket);
            connect(drip, &QTimer::timeout, socket, [socket] { socket->write(" "); });
            drip->start(50);
            return;
        }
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
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QUrl(QStringLiteral("http://127.0.0.1:%1/version.txt").arg(probe.serverPort()));
}

} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newerVersionEndsTheProgram_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("newer");
        // clang-format off
        QTest::newRow("same version") << QByteArray("7.3") << false;
        QTest::newRow("trailing zero") << QByteArray("7.30") << false;
        QTest::newRow("same version with words") << QByteArray("7.3 beta") << false;
        QTest::newRow("older") << QByteArray("6.9") << false;
        QTest::newRow("letters only") << QByteArray("latest") << false;
        QTest::newRow("empty body") << QByteArray() << false;
        QTest::newRow("error page") << QByteArray("<html><body>Not here</body></html>") << false;
        QTest::newRow("7.31") << QByteArray("7.31") << true;
        QTest::newRow("8") << QByteArray("8") << true;
        QTest::newRow("10.0") << QByteArray("10.0") << true;
        QTest::newRow("blanks inside") << QByteArray(" 8 . 0") << true;
        // clang-format on
    }
    void newerVersionEndsTheProgram() {
        QFETCH(QByteArray, body);
        QFETCH(bool, newer);
        TestServices test;
        VersionServer server(body, VersionServer::Answer::Body);
        SingleInstance instance(test.folder.path());
        QCOMPARE(runStartupSteps(test.services, instance, UpdateCheck(server.url(), downloadVersionFile)) ==
                     StartupOutcome::ShowMenu,
                 !newer);
        if (!newer) {
            QVERIFY(test.dialogs.shown.isEmpty());
            QVERIFY(test.webPages.opened.isEmpty());
            return;
        }
        QCOMPARE(test.dialogs.shown, QStringList{"notice|Lexorin|软件已升级至" + QString::fromUtf8(body) +
                                                 "版，请下载安装最新版本！"});
        QCOMPARE(test.webPages.opened, QList<QUrl>{QUrl(LEXORIN_DOWNLOAD_URL)});
    }

    // The menu is made while the request is out, and the answer still decides before anything is shown.
    void theMenuIsMadeWhileTheCheckIsUnderWay_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("newer");
        // clang-format off
        QTest::newRow("same version") << QByteArray("7.3") << false;
        QTest::newRow("newer")        << QByteArray("8.0") << true;
        // clang-format on
    }
    void theMenuIsMadeWhileTheCheckIsUnderWay() {
        QFETCH(QByteArray, body);
        QFETCH(bool, newer);
        TestServices test;
        VersionServer server(body, VersionServer::Answer::Body);
        SingleInstance instance(test.folder.path());
        bool menuMade = false;
        QCOMPARE(runStartupSteps(test.services, instance, UpdateCheck(server.url(), downloadVersionFile),
                                 [&] {
                                     QVERIFY(server.connectionArrives(10'000));
                                     QVERIFY(test.dialogs.shown.isEmpty());
                                     menuMade = true;
                                 }) == StartupOutcome::ShowMenu,
                 !newer);
        QVERIFY(menuMade);
        QCOMPARE(test.dialogs.shown.size(), newer ? 1 : 0);
    }

    // The program's download: the helper program fetches, the request thread waits for its answer.
    void theHelperProgramFetchesForTheProgram_data() {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("noticed");
        // clang-format off
        QTest::newRow("newer")          << LEXORIN_VERSION_CHECK << QByteArray("8.0") << true;
        QTest::newRow("same version")   << LEXORIN_VERSION_CHECK << QByteArray("7.3") << false;
        QTest::newRow("helper missing") << "/nonexistent/lexorin-version-check" << QByteArray("8.0") << false;
        // clang-format on
    }
    void theHelperProgramFetchesForTheProgram() {
        QFETCH(QString, helper);
        QFETCH(QByteArray, body);
        QFETCH(bool, noticed);
        TestServices test;
        VersionServer server(body, VersionServer::Answer::Body);
        SingleInstance instance(test.folder.path());
        VersionCheckProcess process(helper, server.url(), 10'000);
        const UpdateCheck check(server.url(), [&process](const QUrl&, int) { return process.versionText(); });
        QCOMPARE(runStartupSteps(test.services, instance, check) == StartupOutcome::ShowMenu, !noticed);
        QCOMPARE(test.dialogs.shown,
                 noticed ? QStringList{"notice|Lexorin|软件已升级至8.0版，请下载安装最新版本！"}
                         : QStringList());
    }

    void messageKeepsTheVersionTextAsFetched() {
        TestServices test;
        VersionServer server("8.0\r\n", VersionServer::Answer::Body);
        SingleInstance instance(test.folder.path());
        QVERIFY(runStartupSteps(test.services, instance, UpdateCheck(server.url(), downloadVersionFile)) !=
                StartupOutcome::ShowMenu);
        QCOMPARE(test.dialogs.shown,
                 QStringList{"notice|Lexorin|软件已升级至8.0\r\n版，请下载安装最新版本！"});
    }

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
        SingleInstance instance(test.folder.path());
        QVERIFY(runStartupSteps(test.services, instance, UpdateCheck(server.url(), downloadVersionFile)) !=
                StartupOutcome::ShowMenu);
        QCOMPARE(test.dialogs.shown,
                 QStringList{"notice|Lexorin|软件已升级至" + shown + "版，请下载安装最新版本！"});
    }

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
        const QList<QUrl> addresses{closedPort(), silent.url(), oversized.url(), trickling.url(),
                                    QUrl("https://lexorin.invalid/version.txt")};
        const QUrl address = addresses.at(failure);
        SingleInstance instance(test.folder.path());
        QVERIFY(runStartupSteps(test.services, instance, UpdateCheck(address, downloadVersionFile, 300)) ==
                StartupOutcome::ShowMenu);
        QVERIFY(test.dialogs.shown.isEmpty());
        QVERIFY(test.webPages.opened.isEmpty());
    }

    void markupInTheVersionTextIsShownAsText() {
        QString shownText;
        Qt::TextFormat shownFormat = Qt::RichText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shownText = box->text();
            shownFormat = box->textFormat();
            box->accept();
        });
        MessageBoxDialogs().notice("Lexorin", newerVersionMessage("9<b>bold</b>"));
        QCOMPARE(shownFormat, Qt::PlainText);
        QCOMPARE(shownText, QString("软件已升级至9<b>bold</b>版，请下载安装最新版本！"));
    }

    void secondCopyIsRefusedBeforeAnyCheck() {
        TestServices test;
        test.folder.putFile("myaway.lsn");
        SingleInstance first(test.folder.path());
        QVERIFY(first.acquire());
        VersionServer server("9.0", VersionServer::Answer::Body);
        SingleInstance second(test.folder.path());
        QVERIFY(runStartupSteps(test.services, second, UpdateCheck(server.url(), downloadVersionFile)) !=
                StartupOutcome::ShowMenu);
        QCOMPARE(test.dialogs.shown, QStringList{"warning|Lexorin|Lexorin正在运行！"});
        QVERIFY(test.webPages.opened.isEmpty());
        QCOMPARE(test.folder.files(), (QStringList{"lexorin.lock", "myaway.lsn"}));
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
