#include "update_check.h"

#include "settings/number_text.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

namespace {

const double ownVersion = QStringLiteral(LEXORIN_VERSION).toDouble();
// A version file is a few bytes; anything far larger is not one and is not read into memory.
constexpr qint64 largestVersionFile = 64 * 1024;

// Without a network the name look-up fails at once, and the request would fail the same way only after
// setting up TLS (plugins, OpenSSL, certificates), which the start need not pay. A request through a proxy
// needs no address of the host.
bool hostIsUnknown(const QUrl& versionFile) {
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(versionFile));
    if (!proxies.isEmpty() && proxies.constFirst().type() != QNetworkProxy::NoProxy)
        return false;
    return QHostInfo::fromName(versionFile.host()).error() != QHostInfo::NoError;
}

// Runs in the request's thread, with that thread's event loop.
std::optional<QString> fetch(const QUrl& versionFile, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    if (hostIsUnknown(versionFile))
        return std::nullopt;
    // A name server that answers slowly uses up part of the time, not more.
    timeoutMs -= int(clock.elapsed());
    if (timeoutMs <= 0)
        return std::nullopt;
    QNetworkAccessManager network;
    QNetworkRequest request(versionFile);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.get(request);
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
        if (received > largestVersionFile || total > largestVersionFile) {
            tooLarge = true;
            reply->abort();
        }
    });
    // The transfer timeout only counts silence; a server that trickles bytes must not hold start-up either.
    QTimer::singleShot(timeoutMs, reply, &QNetworkReply::abort);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    if (tooLarge || reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    return QString::fromUtf8(reply->readAll());
}

} // namespace

VersionRequest::VersionRequest(const QUrl& versionFile, int timeoutMs)
    : thread(
          QThread::create([this, versionFile, timeoutMs] { versionText = fetch(versionFile, timeoutMs); })) {
    thread->start();
}

VersionRequest::~VersionRequest() {
    thread->wait();
}

std::optional<QString> VersionRequest::waitForVersionText() {
    // Connected before the check, so that an end between the two still quits the loop.
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    if (!thread->isFinished())
        loop.exec();
    thread->wait();
    return versionText;
}

UpdateCheck::UpdateCheck(QUrl versionFile, int timeoutMs)
    : versionFile(std::move(versionFile)), timeoutMs(timeoutMs) {}

std::unique_ptr<VersionRequest> UpdateCheck::start() const {
    return std::make_unique<VersionRequest>(versionFile, timeoutMs);
}

std::optional<QString> UpdateCheck::fetchVersionText() const {
    return start()->waitForVersionText();
}

// The number stands at the start of the file; the longest number text is read of a longer one.
bool isNewerVersion(const QString& versionText) {
    return numberFromText(QStringView(versionText).left(longestNumberText)) > ownVersion;
}

namespace {
// A version file of thousands of lines made a message box taller than the screen, its OK button out of
// reach: at most three lines and 120 characters of it are shown.
QString shownVersionText(const QString& versionText) {
    QString shown = versionText.left(120);
    const QStringList lines = shown.split(u'\n');
    if (lines.size() > 3)
        shown = lines.mid(0, 3).join(u'\n');
    return shown.size() < versionText.size() ? shown + u'…' : shown;
}
} // namespace

QString newerVersionMessage(const QString& versionText) {
    return QStringLiteral("软件已升级至") + shownVersionText(versionText) +
           QStringLiteral("版，请下载安装最新版本！");
}
