/*
 * Compares a lesson file's counts with each catalogue series that names the same file. It writes
 * one verdict line per such series, or a single line saying no series uses the name.
 */
#include "catalogue_check.h"

#include "course_messages.h"
#include "library/series_catalogue.h"

CatalogueVerdict checkAgainstCatalogue(const QString& fileName, int lessonCount, int sentenceCount) {
    CatalogueVerdict verdict;
    for (const SeriesEntry& entry : SeriesCatalogue::entries()) {
        // The entry without a code only stands in for the default series, which has its own entry.
        if (entry.libraryFile != fileName || entry.seriesCode.isEmpty())
            continue;
        // Both counts must agree. For example, a file of 30 lessons and 599 sentences, checked
        // against a series expecting 30 and 600, is reported as the learner's own course.
        const bool matches = entry.lessonCount == lessonCount && entry.sentenceCount == sentenceCount;
        verdict.lines.append(
            CourseMessages::tr("series %1 expects %2 lessons, %3 sentences: %4")
                .arg(entry.seriesCode)
                .arg(entry.lessonCount)
                .arg(entry.sentenceCount)
                .arg(matches ? CourseMessages::tr("match")
                             : CourseMessages::tr("own course; Lexorin uses the file's own counts")));
    }
    if (verdict.lines.isEmpty())
        verdict.lines.append(CourseMessages::tr("no series uses the name %1").arg(fileName));
    return verdict;
}
