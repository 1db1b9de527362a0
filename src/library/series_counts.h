#pragma once

#include "content/lesson_file_counts.h"

#include <QString>

class SettingsStore;
struct SeriesEntry;

// The lesson and sentence counts of a series as its file at `filePath` holds them, since a learner's own
// course in the series' slot has its own; the catalogue's counts when the file cannot be read.
LessonFileCounts seriesCounts(const SeriesEntry& entry, const QString& filePath,
                              const SettingsStore& settings);

// Publishes the active series' counts ("lessonnum" and "reccnt", key "1") for the practice screens; a
// value the settings already hold is not written again.
void publishSeriesCounts(SettingsStore& settings, const LessonFileCounts& counts);
