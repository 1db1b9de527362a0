/*
 * Opens a lesson database with the course password for the command-line tools. Any failure becomes
 * one error line that names the file and gives a reason.
 */
#include "lesson_file_opening.h"

#include "console.h"
#include "course_messages.h"
#include "course_password.h"

namespace {

// None, or any value outside the listed cases, leaves the switch and gives an empty string.
QString reason(LessonFileError error) {
    switch (error) {
    case LessonFileError::None:
        break;
    case LessonFileError::Missing:
        return CourseMessages::tr("no such file, or it cannot be read");
    case LessonFileError::NotALessonFile:
        return CourseMessages::tr("damaged, or not a lesson file");
    case LessonFileError::WrongPassword:
        return CourseMessages::tr("encrypted with another password, or not a lesson file");
    case LessonFileError::MissingTable:
        return CourseMessages::tr("a database without the lesson table \"awaytable\"");
    }
    return {};
}

} // namespace

bool openForTool(LessonDatabase& database, const QString& filePath) {
    const LessonFileError error = database.openLessonDatabase(filePath, coursePassword());
    if (error != LessonFileError::None)
        printError(CourseMessages::tr("%1: %2").arg(shownFile(filePath), reason(error)));
    return error == LessonFileError::None;
}
