#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// `lexorin --export-history FILE` writes the whole practice history to FILE (JSON or CSV by its extension)
// and ends before any window is made. The exit code when the arguments ask for it, nothing otherwise.
std::optional<int> runHistoryCommand(const QStringList& arguments, const QString& historyFile);
