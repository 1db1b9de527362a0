#pragma once

#include <QString>

// A lesson file is built in a folder beside its final name, "NAME.building-PID", which takes the name only
// once complete. A build that was killed leaves its folder; this removes those of processes that are gone,
// of the file named `fileName`, or of every file in the folder when `fileName` is empty.
void removeBuildFoldersOfEndedProcesses(const QString& folder, const QString& fileName = {});

// The build folder's name for a file built by this process.
QString buildFolderName(const QString& fileName);
