#pragma once

#include "series_swap.h"

#include <QString>

class SettingsStore;
struct SelectionOption;

// What the lesson selection screen decides and does with the lesson files: which options can be chosen,
// which series was active, and the renames and settings of confirming and cancelling. Every rename goes
// through the swap, so none ever replaces a file; a rename that cannot be done leaves both files as they
// were and the menu's entry steps then settle which series is active.
class SeriesSelection {
public:
    SeriesSelection(const QString& lessonFolder, SettingsStore& settings, SwapStepHook afterStep = {});

    // An option can be chosen when its file is present, when it is the chosen series (whose file may still
    // carry the active name), or when it is the default option.
    bool isAvailable(const SelectionOption& option) const;

    // Gives the active file its library name back and returns the option of the series it held; the
    // default option when no file was active or the chosen code has no option.
    const SelectionOption& returnActiveSeries();

    // Records the option's series and makes it active. Nothing changes when its file is missing, the choice
    // cannot be saved or the rename fails.
    bool confirm(const SelectionOption& option);

    // Makes the chosen series active again, without a test beforehand; a failed rename changes nothing.
    void cancel();

private:
    QString chosenCode() const;

    SettingsStore& settings;
    SeriesSwap swap;
};
