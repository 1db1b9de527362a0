#include "settings_store.h"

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
