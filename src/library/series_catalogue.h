#pragma once

#include <QString>
#include <span>

// One course series the program knows: its code, its lesson file in the lesson folder, and its size.
struct SeriesEntry {
    QString seriesCode;
    QString libraryFile;
    int lessonCount;
    int sentenceCount;
};

namespace SeriesCatalogue {

// Every known series; the first entry has the empty code (no series chosen yet) and names the same file
// and counts as "4001".
std::span<const SeriesEntry> entries();

// Exact, case-sensitive comparison of the code: " 4001" or "04001" are not found.
const SeriesEntry* findSeries(const QString& seriesCode);

// The series used whenever the chosen one cannot be made active.
const SeriesEntry& fallbackSeries();

} // namespace SeriesCatalogue
