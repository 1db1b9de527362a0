/*
 * Derives the keys under which values are stored per series and per lesson from the active series
 * code, and reads a lesson's value with a fallback to its older blank-separated key.
 */
#include "setting_keys.h"

#include "settings_store.h"

QString perSeriesKey(const SettingsStore& store) {
    return store.getSetting(Sections::chosenSeries, singleKey);
}

QString perLessonKey(const SettingsStore& store, int lesson) {
    return perSeriesKey(store) + QString::number(lesson);
}

QString getLessonSetting(const SettingsStore& store, const QString& section, int lesson) {
    const QString value = store.getSetting(section, perLessonKey(store, lesson));
    // A negative lesson has no fallback: its text already starts with "-", so no blank ever stood
    // before it.
    if (!value.isEmpty() || lesson < 0)
        return value;
    return store.getSetting(section, perSeriesKey(store) + u' ' + QString::number(lesson));
}
