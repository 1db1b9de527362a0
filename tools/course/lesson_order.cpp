/*
 * Checks one step of the lesson order by comparing a record's lesson with the one before it, and
 * names the first rule it breaks.
 */
#include "lesson_order.h"

#include "course_messages.h"

QString lessonOrderFault(int previous, int lesson) {
    if (previous == 0 && lesson != 1)
        return CourseMessages::tr("the first lesson is %1; lessons must start at 1").arg(lesson);
    if (lesson < previous)
        return CourseMessages::tr("lesson %1 comes after lesson %2; lessons must be in ascending order")
            .arg(lesson)
            .arg(previous);
    // A repeated lesson passes. After lesson 2, lesson 5 is told as lesson 3 missing.
    if (lesson > previous + 1)
        return CourseMessages::tr("lesson %1 follows lesson %2; lesson %3 is missing")
            .arg(lesson)
            .arg(previous)
            .arg(previous + 1);
    return {};
}
