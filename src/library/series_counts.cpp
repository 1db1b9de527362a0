/*
 * Picks a series' lesson and sentence counts from its lesson file, falling back to the
 * catalogue's, and stores them in the settings only when they differ.
 */
#include "series_counts.h"

#include "content/lesson_database.h"
#include "series_catalogue.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

LessonFileCounts seriesCounts(const SeriesEntry& entry, const QString& filePath,
                              const SettingsStore& settings) {
    return readLessonFileCounts(filePath, lessonFilePassword(settings))
        .value_or(LessonFileCounts{entry.lessonCount, entry.sentenceCount});
}

void publishSeriesCounts(SettingsStore& settings, const LessonFileCounts& counts) {
    // Both counts are written as plain number text under the single key, lessons first.
    for (const auto& [section, count] : {std::pair{Sections::seriesLessonCount, counts.lessonCount},
                                         std::pair{Sections::seriesSentenceCount, counts.sentenceCount}}) {
        const QString text = plainNumberText(count);
        if (settings.getSetting(section, singleKey) != text)
            settings.saveSetting(section, singleKey, text);
    }
}
