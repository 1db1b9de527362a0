#include "update_check.h"

#include "settings/number_text.h"

#include <QEventLoop>
#include <QThread>

namespace {

const double ownVersion = QStringLiteral(LEXORIN_VERSION).toDouble();

} // namespace

VersionRequest::VersionRequest(const VersionDownload& download, const QUrl& versionFile, int timeoutMs)
    : thread(QThread::create(
          [this, download, versionFile, timeoutMs] { versionText = download(versionFile, timeoutMs); })) {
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

UpdateCheck::UpdateCheck(QUrl versionFile, VersionDownload download, int timeoutMs)
    : versionFile(std::move(versionFile)), download(std::move(download)), timeoutMs(timeoutMs) {}

std::unique_ptr<VersionRequest> UpdateCheck::start() const {
    return std::make_unique<VersionRequest>(download, versionFile, timeoutMs);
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
