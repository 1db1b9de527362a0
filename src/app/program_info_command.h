#pragma once

#include <QStringList>
#include <optional>

// `lexorin --help` and `lexorin --version` print what they say and end before any window is made. The exit
// code when the arguments ask for either, nothing otherwise.
std::optional<int> runProgramInfoCommand(const QStringList& arguments);
