#include "settings_store.h"

#include <QFile>

namespace {
QString groupKey(const QString& section, const QString& key) {
    return section + u'/' + key;
}
} // namespace

SettingsStore::SettingsStore() : settings(QSettings::IniFormat, QSettings::UserScope, "Lexorin", "Lexorin") {}

SettingsStore::SettingsStore(const QString& iniFile) : settings(iniFile, QSettings::IniFormat) {}

QString SettingsStore::getSetting(const QString& section, const QString& key) const {
    return settings.value(groupKey(section, key)).toString();
}

void SettingsStore::saveSetting(const QString& section, const QString& key, const QString& value) {
    settings.setValue(groupKey(section, key), value);
    settings.sync();
}

// A lock file cut short by the kill names no owner, and QLockFile then waits until it is 30 s old.
void SettingsStore::removeStaleWriteLock() {
    const QString lock = fileName() + QStringLiteral(".lock");
    QFile::remove(lock);
    QFile::remove(lock + QStringLiteral(".rmlock"));
}
