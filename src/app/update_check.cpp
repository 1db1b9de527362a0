#include "update_check.h"

#include "platform/dialogs.h"
#include "platform/web_pages.h"
#include "settings/number_text.h"

#include <QUrl>

namespace {

const double ownVersion = QStringLiteral(LEXORIN_VERSION).toDouble();

} // namespace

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

bool announceNewerVersion(Dialogs& dialogs, WebPages& webPages, const std::optional<QString>& versionText) {
    if (!versionText || !isNewerVersion(*versionText))
        return false;
    dialogs.notice(QStringLiteral("Lexorin"), newerVersionMessage(*versionText));
    webPages.openPage(QUrl(QStringLiteral(LEXORIN_DOWNLOAD_URL)));
    return true;
}
