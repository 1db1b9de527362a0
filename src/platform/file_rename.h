#pragma once

#include <QString>

// Renames a file without ever replacing another: fails when the target exists or the source does not,
// and then leaves both as they were. Never copies, never deletes.
bool renameWithoutReplacing(const QString& from, const QString& to);
