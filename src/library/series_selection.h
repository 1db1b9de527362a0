#pragma once

#include "content/lesson_file_counts.h"
#include "series_swap.h"

#include <QList>
#include <QString>
#include <utility>

class SettingsStore;
struct SelectionOption;
struct SeriesEntry;

// What the lesson selection screen decides and does with the lesson files: which options can be chosen,
// which series was active, and the renames and settings of confirming and cancelling. Every rename goes
// through the swap, so none ever replaces a file; a rename that cannot be done leaves both files as they
// were and the menu's entry steps then settle which series is active.
class SeriesSelection {
public:
    SeriesSelection(const QString& programFolder, SettingsStore& settings);

    // An option can be chosen when its file is present, when it is the chosen series (whose file may still
    // carry the active name), or when it is the default option.
    bool isAvailable(const SelectionOption& option) const;

    // Gives the active file its library name back and returns the option of the series it held; the
    // default option when no file was active or the chosen code has no option.
    const SelectionOption& returnActiveSeries();

    // Makes the option's series active and records it. Nothing is recorded when its file is missing or the
    // rename fails, so the settings never name a series that is not active.
    bool confirm(const SelectionOption& option);

    // Makes the chosen series active again, without a test beforehand; a failed rename changes nothing.
    void cancel();

    // The settings that record a confirmed series, in the order they are written: the code, the lesson
    // count, the sentence count (those its file holds).
    static QList<std::pair<QString, QString>> choiceSettings(const SeriesEntry& entry,
                                                             const LessonFileCounts& counts);

private:
    QString chosenCode() const;

    SettingsStore& settings;
    SeriesSwap swap;
};
