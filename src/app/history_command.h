#pragma once

#include "history/history_export.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// `lexorin --export-history FILE` writes the whole practice history to FILE (JSON or CSV by its extension),
// each run with the own name of the course in its series' place as `courseNames` reads them, and ends before
// any window is made. The exit code when the arguments ask for it, nothing otherwise.
std::optional<int> runHistoryCommand(const QStringList& arguments, const QString& historyFile,
                                     const std::function<CourseNames()>& courseNames);
