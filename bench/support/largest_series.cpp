/*
 * Builds the rows of a synthetic largest series and writes them as a lesson file, once per
 * recording size, into a temporary folder kept for the whole run.
 */
#include "support/largest_series.h"

#include <QFile>
#include <QTemporaryDir>

QList<LessonRow> largestSeriesRows(int recordingBytes) {
    QList<LessonRow> rows;
    rows.reserve(largestSeriesSentences);
    // Integer division spreads the sentences evenly over the lessons: index 0 goes to lesson 1,
    // and index 5289 to 1 + 1713636 / 5290 = 324. Each recording repeats one byte taken from its
    // index, so the rows differ.
    for (int index = 0; index < largestSeriesSentences; ++index)
        rows.append(
            {1 + index * largestSeriesLessons / largestSeriesSentences,
             QStringLiteral("Sentence number %1 of the largest series, about as long as most.").arg(index),
             index % 2 == 0, index % 3 == 0, QByteArray(recordingBytes, char(index))});
    return rows;
}

QString largestSeriesFile(int recordingBytes) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("voa001-%1.lsn").arg(recordingBytes));
    if (!QFile::exists(path))
        writeLessonFile(path, QStringLiteral(LEXORIN_LESSON_PASSWORD), largestSeriesRows(recordingBytes));
    return path;
}
