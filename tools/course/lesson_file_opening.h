#pragma once

#include "content/lesson_database.h"

#include <QString>

// Opens a lesson file with the tool's password; on failure prints why, naming the file, and answers false.
bool openForTool(LessonDatabase& database, const QString& filePath);
