#pragma once

#include <QString>

// Where the program keeps its lesson files and finds what it ships with.
struct ProgramFolders {
    // Lesson files, the active-series swap and the temporary sentence audio: always writable.
    QString lessons;
    // What the program only reads, such as the key sound.
    QString resources;
};

// What an installed program ships beside its executable's folder: <prefix>/share/lexorin for <prefix>/bin.
// Empty when the program runs from a build folder.
QString shippedFolder(const QString& programFolder);

// The per-user folder an installed program keeps its lesson files in (~/.local/share/Lexorin).
QString perUserLessonFolder();

// A program run from its build folder works there, as long as it may write there; an installed program, or
// one whose folder is read-only, works in the per-user folder and reads what it ships from where it lies.
ProgramFolders chooseProgramFolders(const QString& programFolder, const QString& perUserFolder);

// On the first start with a per-user lesson folder, the shipped lesson files are copied into it, each to a
// temporary name first, so that a killed copy leaves no half file under a lesson file's name. Later starts,
// and a lesson folder that is the program's own, copy nothing. False when a copy failed.
bool provideShippedLessons(const ProgramFolders& folders);
