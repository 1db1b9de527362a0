#include "lesson_number.h"

#include "settings/number_text.h"

#include <algorithm>

LessonNumber readLessonNumber(const QString& boxText) {
    if (boxText.trimmed().isEmpty())
        return std::nullopt;
    // The box takes at most 324; a stored text may say anything, kept within what an int holds.
    return int(std::clamp(numberFromText(boxText), -1e6, 1e6));
}

QString lessonNumberText(LessonNumber lesson) {
    return lesson ? QString::number(*lesson) : QString();
}

int lessonAfter(LessonNumber lesson, int lessonCount) {
    const int current = lesson.value_or(0);
    return lessonCount > current ? current + 1 : 1;
}
