#pragma once

#include <QString>
#include <optional>

// The first number in a file's name (without folder and suffix), by which recordings are put in lesson
// order: digits ("Lesson 9", "unit10"), or Chinese numerals after 第 ("第三课", "第二十一课",
// "第一百零五课"). Chinese numerals elsewhere are words (一起, 万一), not numbers. Nothing when the name
// holds none.
std::optional<qint64> numberInName(const QString& path);

// The place of a recording in lesson order: its number; a name without one sorts last.
qint64 lessonOrderKey(const QString& path);
