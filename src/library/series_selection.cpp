#include "series_selection.h"

#include "selection_options.h"
#include "series_catalogue.h"
#include "series_counts.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

SeriesSelection::SeriesSelection(const QString& programFolder, SettingsStore& settings)
    : settings(settings), swap(programFolder, settings) {}

QString SeriesSelection::chosenCode() const {
    return settings.getSetting(Sections::chosenSeries, singleKey);
}

bool SeriesSelection::isAvailable(const SelectionOption& option) const {
    if (option.index == SelectionOptions::defaultOption().index || option.code() == chosenCode())
        return true;
    const SeriesEntry* entry = SeriesCatalogue::findSeries(option.code());
    return entry && swap.hasLibraryFile(*entry);
}

const SelectionOption& SeriesSelection::returnActiveSeries() {
    if (!swap.hasActiveFile())
        return SelectionOptions::defaultOption();
    const QString code = chosenCode();
    // The option stays that of the active series even when its library name is taken and the file keeps the
    // active name: cancelling and confirming then fail to rename and the menu keeps that series active.
    swap.returnActiveFile(code);
    const SelectionOption* option = SelectionOptions::forSeries(code);
    return option ? *option : SelectionOptions::defaultOption();
}

bool SeriesSelection::confirm(const SelectionOption& option) {
    const SeriesEntry* entry = SeriesCatalogue::findSeries(option.code());
    if (!entry || !swap.hasLibraryFile(*entry))
        return false;
    // Read before the rename: a learner's own course in the series' slot has its own counts.
    const LessonFileCounts counts = seriesCounts(*entry, swap.libraryFilePath(*entry), settings);
    if (!swap.activateLibraryFile(*entry))
        return false;
    for (const auto& [section, value] : choiceSettings(*entry, counts))
        settings.saveSetting(section, singleKey, value);
    return true;
}

void SeriesSelection::cancel() {
    if (const SeriesEntry* entry = SeriesCatalogue::findSeries(chosenCode()))
        swap.activateLibraryFile(*entry);
}

QList<std::pair<QString, QString>> SeriesSelection::choiceSettings(const SeriesEntry& entry,
                                                                   const LessonFileCounts& counts) {
    return {{Sections::chosenSeries, entry.seriesCode},
            {Sections::seriesLessonCount, plainNumberText(counts.lessonCount)},
            {Sections::seriesSentenceCount, plainNumberText(counts.sentenceCount)}};
}
