#pragma once

#include "memory_model.h"

#include <QList>
#include <QString>

struct sqlite3;

// An item due for review, where its sentence was last found, and its probability of recall today.
struct DueItem {
    QString series;
    int lesson = 0;
    int position = 0;
    QString textHash;
    QString skill;
    QString sentence;
    double recall = 0;
};

// The items due on local day `today` (a Julian day number) at the model's desired retention, lowest recall
// first, at most `limit`; an item added by hand and never graded comes before all. Read in one query over the
// items, without sorting them all: the order is that of elapsed days over stability, which recall follows.
QList<DueItem> dueItems(sqlite3* db, qint64 today, const MemoryModel& model, int limit);

// How many items are due on `today`.
int dueCount(sqlite3* db, qint64 today, const MemoryModel& model);
