#include "version_download.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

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

} // namespace

std::optional<QString> downloadVersionFile(const QUrl& versionFile, int timeoutMs) {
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
