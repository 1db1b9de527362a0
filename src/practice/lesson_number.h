#pragma once

#include <QString>
#include <optional>

// A lesson box read as a number the moment it is read, so that "01", "1" and the " 1" an older version stored
// are one lesson. A blank box names no lesson.
using LessonNumber = std::optional<int>;

LessonNumber readLessonNumber(const QString& boxText);

// The number as the lesson box shows it; nothing for a blank box.
QString lessonNumberText(LessonNumber lesson);

// The lesson after `lesson`, or the first after the last one (or past it, or after a blank box).
int lessonAfter(LessonNumber lesson, int lessonCount);
