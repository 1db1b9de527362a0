#pragma once

#include "library/course_maker.h"

#include <QString>
#include <QStringList>

// The tool's commands; each answers its exit status and prints its own report and errors.

// Builds a lesson file from a manifest; replaces an existing OUT only when forced, and only with a
// finished file.
int buildLessonFile(const QString& manifestPath, const QString& outPath, bool force);

// Reports lessons, sentences and recording time, and checks the order rules and the catalogue's counts.
int showLessonFileInfo(const QString& filePath);

// Writes DIR/manifest.tsv and one MP3 file per sentence, from which `build` makes the same rows again.
int exportLessonFile(const QString& filePath, const QString& folderPath);

// One lesson per recording, cut into one record per sentence at the times of its lyrics or subtitle file.
int importRecordings(const ImportRequest& request);

// One record per sentence of a plain text, spoken by Flite; a blank line or "# Lesson N" starts a lesson.
int speakText(const SpeakRequest& request);

// Lists the catalogue's series with their files, the counts the catalogue expects and what the lesson
// folder holds.
int listSeries(const QString& folderPath);

// Prints, as one JSON object, which words of the sentence the speech recogniser heard in the recording and
// the share of them, or a null score when it caught none.
int scoreRecording(const QString& sentence, const QString& recordingPath);
