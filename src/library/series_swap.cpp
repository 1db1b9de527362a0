#include "series_swap.h"

#include "platform/file_rename.h"
#include "series_catalogue.h"
#include "series_counts.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

#include <QDir>
#include <QFile>

SeriesSwap::SeriesSwap(QString programFolder, SettingsStore& settings)
    : folder(std::move(programFolder)), settings(settings) {}

QString SeriesSwap::activeFilePath() const {
    return QDir(folder).filePath(QStringLiteral("myaway.lsn"));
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

void SeriesSwap::myawaytolib() {
    returnActiveFile(settings.getSetting(Sections::chosenSeries, singleKey));
}

bool SeriesSwap::returnActiveFile(const QString& seriesCode) {
    if (!hasActiveFile())
        return false;
    const SeriesEntry* entry = SeriesCatalogue::findSeries(seriesCode);
    return entry && renameWithoutReplacing(activeFilePath(), libraryFilePath(*entry));
}

bool SeriesSwap::activateLibraryFile(const SeriesEntry& entry) {
    return renameWithoutReplacing(libraryFilePath(entry), activeFilePath());
}

bool SeriesSwap::libtomyaway() {
    const QString code = settings.getSetting(Sections::chosenSeries, singleKey);
    const SeriesEntry* entry = SeriesCatalogue::findSeries(code);
    if (!entry)
        return hasActiveFile();
    settings.saveSetting(Sections::seriesLessonCount, singleKey, plainNumberText(entry->lessonCount));
    settings.saveSetting(Sections::seriesSentenceCount, singleKey, plainNumberText(entry->sentenceCount));
    if (!activateLibraryFile(*entry))
        return activateFallbackSeries();
    if (code.isEmpty())
        settings.saveSetting(Sections::chosenSeries, singleKey, SeriesCatalogue::fallbackSeries().seriesCode);
    return true;
}

// Series 4001 takes over when the chosen series' file is missing. When that cannot be done either (its file
// is missing too, or another file still holds the active name) every file and setting stays as it is.
bool SeriesSwap::activateFallbackSeries() {
    const SeriesEntry& fallback = SeriesCatalogue::fallbackSeries();
    if (hasActiveFile() || !hasLibraryFile(fallback))
        return hasActiveFile();
    publishSeriesCounts(settings, seriesCounts(fallback, libraryFilePath(fallback), settings));
    if (!activateLibraryFile(fallback))
        return false;
    settings.saveSetting(Sections::chosenSeries, singleKey, fallback.seriesCode);
    return true;
}
