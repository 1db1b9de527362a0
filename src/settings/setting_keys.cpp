#include "setting_keys.h"

#include "settings_store.h"

QString perSeriesKey(const SettingsStore& store) {
    return store.getSetting(Sections::chosenSeries, singleKey);
}

QString perLessonKey(const SettingsStore& store, const QString& lessonBoxText) {
    return perSeriesKey(store) + lessonBoxText;
}
