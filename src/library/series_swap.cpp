#include "series_swap.h"

#include "platform/file_rename.h"
#include "series_catalogue.h"
#include "series_counts.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

#include <QDir>
#include <QFile>

QString activeLessonFilePath(const QString& lessonFolder) {
    return QDir(lessonFolder).filePath(activeLessonFileName);
}

SeriesSwap::SeriesSwap(QString lessonFolder, SettingsStore& settings, SwapStepHook afterStep)
    : folder(std::move(lessonFolder)), settings(settings), afterStep(std::move(afterStep)) {}

QString SeriesSwap::activeFilePath() const {
    return activeLessonFilePath(folder);
}

QString SeriesSwap::libraryFilePath(const SeriesEntry& entry) const {
    return QDir(folder).filePath(entry.libraryFile);
}

bool SeriesSwap::hasActiveFile() const {
    return QFile::exists(activeFilePath());
}

bool SeriesSwap::hasLibraryFile(const SeriesEntry& entry) const {
    return QFile::exists(libraryFilePath(entry));
}

QString SeriesSwap::chosenCode() const {
    return settings.getSetting(Sections::chosenSeries, singleKey);
}

void SeriesSwap::myawaytolib() {
    returnActiveFile(chosenCode());
}

bool SeriesSwap::returnActiveFile(const QString& seriesCode) {
    if (!hasActiveFile())
        return false;
    const SeriesEntry* entry = SeriesCatalogue::findSeries(seriesCode);
    return entry && rename(activeLessonFileName, entry->libraryFile);
}

bool SeriesSwap::activateLibraryFile(const SeriesEntry& entry) {
    return rename(entry.libraryFile, activeLessonFileName);
}

// An empty code names the same file as the default series, so its file may take the active name before
// the code is written.
bool SeriesSwap::libtomyaway() {
    const QString code = chosenCode();
    const SeriesEntry* entry = SeriesCatalogue::findSeries(code);
    if (!entry)
        return hasActiveFile();
    publishCounts({entry->lessonCount, entry->sentenceCount});
    if (!activateLibraryFile(*entry))
        return activateFallbackSeries();
    if (code.isEmpty())
        save(Sections::chosenSeries, SeriesCatalogue::fallbackSeries().seriesCode);
    return true;
}

// Series 4001 takes over when the chosen series' file is missing. When that cannot be done either (its file
// is missing too, or another file still holds the active name) every file and setting stays as it is.
bool SeriesSwap::activateFallbackSeries() {
    const SeriesEntry& fallback = SeriesCatalogue::fallbackSeries();
    if (hasActiveFile() || !hasLibraryFile(fallback))
        return hasActiveFile();
    return chooseSeries(fallback);
}

bool SeriesSwap::chooseSeries(const SeriesEntry& entry) {
    if (hasActiveFile())
        return false;
    const QString previous = chosenCode();
    // Read before the rename: a learner's own course in the series' slot has its own counts.
    const LessonFileCounts counts = seriesCounts(entry, libraryFilePath(entry), settings);
    // A failed save or rename puts the former choice back, in this run's memory at least.
    if (!save(Sections::chosenSeries, entry.seriesCode) || !activateLibraryFile(entry)) {
        save(Sections::chosenSeries, previous);
        return false;
    }
    publishCounts(counts);
    return true;
}

// A count already stored is not written again: most starts publish what the last one did, and each write is
// synced to the disk.
void SeriesSwap::publishCounts(const LessonFileCounts& counts) {
    for (const auto& [section, count] : {std::pair{Sections::seriesLessonCount, counts.lessonCount},
                                         std::pair{Sections::seriesSentenceCount, counts.sentenceCount}}) {
        const QString value = plainNumberText(count);
        if (settings.getSetting(section, singleKey) != value)
            save(section, value);
    }
}

bool SeriesSwap::save(const QString& section, const QString& value) {
    if (!settings.saveSetting(section, singleKey, value))
        return false;
    if (afterStep)
        afterStep(QStringLiteral("save %1 %2").arg(section, value));
    return true;
}

bool SeriesSwap::rename(const QString& from, const QString& to) {
    const QDir dir(folder);
    if (!renameWithoutReplacing(dir.filePath(from), dir.filePath(to)))
        return false;
    if (afterStep)
        afterStep(QStringLiteral("rename %1 %2").arg(from, to));
    return true;
}
