#pragma once

#include <QString>
#include <optional>

// How many lessons and sentences a lesson file really holds, which for a learner's own course differs from
// what the catalogue says of the series' original pack.
struct LessonFileCounts {
    int lessonCount = 0;
    int sentenceCount = 0;
    QString courseName = {}; // the learner's own name for the course; empty when it has none
};

// Nothing when the file cannot be opened as a lesson file with the password.
std::optional<LessonFileCounts> readLessonFileCounts(const QString& filePath, const QString& password);
