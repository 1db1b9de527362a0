#pragma once

#include <QString>

// The tool's commands; each answers its exit status and prints its own report and errors.

// Builds a lesson file from a manifest; replaces an existing OUT only when forced, and only with a
// finished file.
int buildLessonFile(const QString& manifestPath, const QString& outPath, bool force);

// Reports lessons, sentences and recording time, and checks the order rules and the catalogue's counts.
int showLessonFileInfo(const QString& filePath);

// Writes DIR/manifest.tsv and one MP3 file per sentence, from which `build` makes the same rows again.
int exportLessonFile(const QString& filePath, const QString& folderPath);
