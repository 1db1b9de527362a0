#pragma once

#include "practice_record.h"

struct sqlite3;

// The figures of the learning record, kept in tables of their own beside the runs so that reading them costs
// the same however long the record grows: practice time and runs per quarter hour (UTC quarters make every
// time zone's days), each expected key's presses and wrong ones, each missed word, the typing chart's points
// and each dictation lesson's scored runs; since schema version 4 also each word follow-reading did not hear,
// each follow-reading run's mean score and each lesson's scored follow-reading runs; since version 6 the
// sentences each follow-reading run heard and the near-misses by kind; since version 7 blocks a UTC day
// long of practice time and typing points, which the record reads instead of their rows, and each finished
// dictation's score. A run's figures are added in the transaction that adds the run.
namespace FigureTables {

// Makes the tables; temporary ones are the connection's own and hide the file's, which lets a connection
// that cannot write compute the figures of a file that has none.
bool create(sqlite3* db, bool temporary);
// Makes the follow-reading tables, empty: a file without them has no repetitions to count.
bool createSpoken(sqlite3* db, bool temporary);
// Makes the tables of sentences heard per follow-reading run and of near-misses by kind; fillHeard fills the
// first from the repetitions stored (none was stored with its near-misses before them).
bool createHeard(sqlite3* db, bool temporary);
bool fillHeard(sqlite3* db);
// Makes the day blocks and the dictation scores; fillBlocks fills them from the figure tables of rows and
// the runs.
bool createBlocks(sqlite3* db, bool temporary);
bool fillBlocks(sqlite3* db);
// Fills freshly made tables from the runs and details already stored; false when some could not be. Without
// `damaged` it stops at the first that cannot; with it, it fills what can be read and tells whether damage
// kept any out.
bool fill(sqlite3* db, bool* damaged = nullptr);
// Adds the figures of a run just stored.
bool addRun(sqlite3* db, qint64 run, const PracticeRecord& record);
// True when the file holds every table of create(), of createSpoken().
bool present(sqlite3* db);
bool spokenPresent(sqlite3* db);
bool heardPresent(sqlite3* db);
bool blocksPresent(sqlite3* db);

} // namespace FigureTables
