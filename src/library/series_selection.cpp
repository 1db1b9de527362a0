#include "series_selection.h"

#include "selection_options.h"
#include "series_catalogue.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

SeriesSelection::SeriesSelection(const QString& lessonFolder, SettingsStore& settings, SwapStepHook afterStep)
    : settings(settings), swap(lessonFolder, settings, std::move(afterStep)) {}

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
    return entry && swap.hasLibraryFile(*entry) && swap.chooseSeries(*entry);
}

void SeriesSelection::cancel() {
    if (const SeriesEntry* entry = SeriesCatalogue::findSeries(chosenCode()))
        swap.activateLibraryFile(*entry);
}
