/*
 * Gathers the names learners gave their courses by opening each catalogued series' lesson file in
 * the folder, and puts a course's own name beside its slot's name for display.
 */
#include "course_names.h"

#include "content/lesson_file_counts.h"
#include "selection_options.h"
#include "series_catalogue.h"
#include "series_swap.h"

#include <QDir>
#include <QFileInfo>

QHash<QString, QString> courseNamesBySeries(const QString& lessonFolder, const QString& password,
                                            const QString& chosenSeriesCode) {
    // The empty code names series 4001's file: the chosen series is told by its file.
    const SeriesEntry* chosen = SeriesCatalogue::findSeries(chosenSeriesCode);
    QHash<QString, QString> names;
    for (const SeriesEntry& entry : SeriesCatalogue::entries()) {
        // Catalogue entries without a series code are passed over, so they are never keys of the
        // result.
        if (entry.seriesCode.isEmpty())
            continue;
        QString path = QDir(lessonFolder).filePath(entry.libraryFile);
        // Only the chosen series falls back to the active lesson file, and only while its own file
        // is absent; every other series is read solely under its own file name.
        if (chosen && chosen->libraryFile == entry.libraryFile && !QFileInfo::exists(path))
            path = activeLessonFilePath(lessonFolder);
        if (!QFileInfo::exists(path))
            continue;
        const std::optional<LessonFileCounts> counts = readLessonFileCounts(path, password);
        if (counts && !counts->courseName.isEmpty())
            names.insert(entry.seriesCode, counts->courseName);
    }
    return names;
}

QString courseNameBesideSlot(const QString& courseName, const QString& seriesCode) {
    const QString slotName = SelectionOptions::seriesName(seriesCode);
    // A name such as "A" with slot name "B" gives "A（B）" with full-width brackets; an empty course
    // name gives "B" alone.
    return courseName.isEmpty() ? slotName : QStringLiteral("%1（%2）").arg(courseName, slotName);
}
