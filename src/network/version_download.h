#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// Downloads the version file: its body as fetched, or nothing on any failure (no network, no answer within
// the timeout, an error status, a body too large to be a version file). Blocks the calling thread, running an
// event loop of its own.
std::optional<QString> downloadVersionFile(const QUrl& versionFile, int timeoutMs);

// The helper program that runs it for the program (VersionCheckProcess).
inline constexpr char versionCheckProgram[] = "lexorin-version-check";
