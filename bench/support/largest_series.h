#pragma once

#include "content/lesson_file_writer.h"

#include <QList>
#include <QString>

// The shape of the largest series: 5290 sentences in 324 lessons.
constexpr int largestSeriesSentences = 5290;
constexpr int largestSeriesLessons = 324;

// Its rows, each with a stand-in recording of the given size.
QList<LessonRow> largestSeriesRows(int recordingBytes);

// A lesson file of those rows under the build's password, made once per recording size for the whole run.
QString largestSeriesFile(int recordingBytes);
