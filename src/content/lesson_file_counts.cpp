/*
 * Opens the file with a short-lived LessonDatabase, closed by its destructor, and reports its
 * distinct lessons, its records and the stored course name.
 */
#include "content/lesson_file_counts.h"

#include "content/lesson_database.h"

std::optional<LessonFileCounts> readLessonFileCounts(const QString& filePath, const QString& password) {
    LessonDatabase database;
    if (database.openLessonDatabase(filePath, password) != LessonFileError::None)
        return std::nullopt;
    return LessonFileCounts{int(database.lessonNumbers().size()), database.recordCount(),
                            database.courseName()};
}
