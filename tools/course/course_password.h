#pragma once

#include <QString>

// The tool always uses the build's password, never a learner's settings, so that what it makes does not
// depend on who runs it.
inline QString coursePassword() {
    return QStringLiteral(LEXORIN_LESSON_PASSWORD);
}
