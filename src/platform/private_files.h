#pragma once

#include <QString>

// The learner's own voice and record are the learner's alone: their folders are made 0700 and their files
// 0600, whatever the umask, and a file left readable by an older version is narrowed when used.

// Makes each missing folder of `path` user-only; true when the folder exists.
bool makePrivateFolder(const QString& path);
// Creates `path` empty and user-only when it is missing; narrows one that exists.
void makePrivateFile(const QString& path);
// Takes the group's and others' access away from `path` when it exists.
void narrowToOwner(const QString& path);
