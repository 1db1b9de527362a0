#include "settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {
QString groupKey(const QString& section, const QString& key) {
    return section + u'/' + key;
}

// The file's inode, or nothing while it does not exist.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString& name) {
    struct stat status {};
    if (::stat(QFile::encodeName(name).constData(), &status) != 0)
        return std::nullopt;
    return std::pair(status.st_dev, status.st_ino);
}
} // namespace

SettingsStore::SettingsStore() : settings(QSettings::IniFormat, QSettings::UserScope, "Lexorin", "Lexorin") {}

SettingsStore::SettingsStore(const QString& iniFile) : settings(iniFile, QSettings::IniFormat) {}

QString SettingsStore::getSetting(const QString& section, const QString& key) const {
    return settings.value(groupKey(section, key)).toString();
}

// QSettings keeps its first error for good, so each save is judged by the file itself: a save that reached
// the disk has put a new file in place of the old one.
bool SettingsStore::saveSetting(const QString& section, const QString& key, const QString& value) {
    const auto before = fileIdentity(fileName());
    settings.setValue(groupKey(section, key), value);
    settings.sync();
    lastSaveFailed = fileIdentity(fileName()) == before;
    return !lastSaveFailed;
}

QString SettingsStore::writeProblem() const {
    if (!lastSaveFailed && settings.isWritable())
        return {};
    const QFileInfo file(fileName());
    if (file.exists() && !file.isWritable())
        return QStringLiteral("设置文件 %1 是只读的").arg(file.filePath());
    if (!QFileInfo(file.path()).isDir() || !QFileInfo(file.path()).isWritable())
        return QStringLiteral("设置文件夹 %1 不能写入").arg(file.path());
    return QStringLiteral("设置文件 %1 写不进去，磁盘可能已满").arg(file.filePath());
}

// A lock file cut short by the kill names no owner, and QLockFile then waits until it is 30 s old. A save
// writes the whole file under the name followed by a dot and six random letters or digits, then renames it.
void SettingsStore::removeLeftoversOfAKilledCopy() {
    const QString lock = fileName() + QStringLiteral(".lock");
    QFile::remove(lock);
    QFile::remove(lock + QStringLiteral(".rmlock"));
    const QFileInfo file(fileName());
    const QRegularExpression unfinished(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(file.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDir folder = file.dir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (unfinished.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
}
