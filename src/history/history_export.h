#pragma once

#include "history_statistics.h"
#include "practice_record.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The whole history as compact JSON, {"review":[...],"runs":[...],"schemaVersion":n} with one entry a line,
// every field of every run and "courseName", the own name of the course in its series' place (null for none):
// what QJsonDocument's compact form says, written without building a document. A list of runs carries no
// review items: they live in the history file (exportHistory writes them).
QByteArray historyJson(const QList<PracticeRecord>& records, const CourseNames& courseNames = {});

// The whole history as CSV, UTF-8 with a byte-order mark so that a spreadsheet reads the Chinese right: one
// line a run; the speed samples, key counts, missed words and spoken repetitions of a run are JSON arrays in
// their cells; the course's own name is the last column.
QByteArray historyCsv(const QList<PracticeRecord>& records, const CourseNames& courseNames = {});

// The missed words as CSV (UTF-8 with a byte-order mark): word, count, sentence.
QByteArray missedWordsCsv(const QList<MissedWord>& words);

// Writes the history file's runs to `target`, as JSON or CSV by its extension, in the order they were
// recorded (JSON adds the review items under "review", review/review_export.h), replacing it only once all is
// written; a run at a time into a buffer written out at each MiB, so
// memory stays the same however long the record. Empty on success, else what went wrong (a damaged history is
// not exported in part).
QString exportHistory(const QString& historyFile, const QString& target, const CourseNames& courseNames = {});

// Writes bytes to a file, replacing it only once they are all written. Empty on success, else why not.
QString writeWholeFile(const QString& target, const QByteArray& bytes);
