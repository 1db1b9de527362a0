/*
 * Checks the lesson folder once for each selection option, in the screen's order, and records
 * whether the series' library file is missing, will not open, matches the catalogue's pack or
 * holds a learner's own course. firstFreeSlot then picks the earliest slot that has no file.
 */
#include "series_slots.h"

#include "selection_options.h"
#include "series_catalogue.h"

#include <QDir>
#include <QFileInfo>

QList<SeriesSlot> seriesSlots(const QString& lessonFolder, const QString& password) {
    QList<SeriesSlot> found;
    for (const SelectionOption& option : SelectionOptions::all()) {
        const SeriesEntry* series = SeriesCatalogue::findSeries(option.code());
        SeriesSlot slot;
        slot.option = &option;
        slot.filePath = QDir(lessonFolder).filePath(series->libraryFile);
        if (QFileInfo::exists(slot.filePath)) {
            const std::optional<LessonFileCounts> counts = readLessonFileCounts(slot.filePath, password);
            if (!counts)
                slot.holds = SeriesSlot::Holds::Unreadable;
            else {
                slot.counts = *counts;
                // A file counts as the original pack only when both its lesson and sentence counts
                // match the catalogue's. Matching lessons with one extra sentence makes it
                // OwnCourse.
                slot.holds = counts->lessonCount == series->lessonCount &&
                                     counts->sentenceCount == series->sentenceCount
                                 ? SeriesSlot::Holds::OriginalPack
                                 : SeriesSlot::Holds::OwnCourse;
            }
        }
        found.append(slot);
    }
    return found;
}

qsizetype firstFreeSlot(const QList<SeriesSlot>& found) {
    for (qsizetype index = 0; index < found.size(); ++index)
        if (found[index].holds == SeriesSlot::Holds::Nothing)
            return index;
    return -1;
}
