/*
 * Keeps summary tables of the practice history beside its detail tables (runs, speed_samples,
 * key_counts, word_misses, spoken_repetitions), so the record reads sums instead of every stored
 * row. The create functions make one group of tables, as temporary tables when asked, and the
 * present functions check that a whole group exists. fill, fillHeard and fillBlocks build the
 * groups once from the rows already stored; fillBlocks reads the row tables, so it must come after
 * fill. addRun then adds each new run to every table. All SQL goes through SqliteStatement and the
 * functions of sqlite().
 */
#include "figure_tables.h"

#include "content/sqlite_statement.h"
#include "local_offsets.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// 900000 ms. Ninety-six quarters make the day that the block SQL divides by.
constexpr qint64 quarterMs = 15 * 60 * 1000;

// The typing chart's points are stored in chart order, so that reading them is one walk.
const char* const tableStatements =
    "CREATE TABLE practice_quarters(quarter INTEGER PRIMARY KEY, runs INTEGER NOT NULL,"
    " seconds INTEGER NOT NULL);"
    "CREATE TABLE key_errors(expected TEXT PRIMARY KEY, presses INTEGER NOT NULL, wrong INTEGER NOT NULL);"
    "CREATE TABLE missed_words(folded TEXT PRIMARY KEY, word TEXT NOT NULL, sentence TEXT NOT NULL,"
    " misses INTEGER NOT NULL, last_started_ms INTEGER NOT NULL);"
    "CREATE TABLE typing_points(started_ms INTEGER NOT NULL, run INTEGER NOT NULL, speed INTEGER NOT NULL,"
    " accuracy INTEGER NOT NULL, PRIMARY KEY(started_ms, run)) WITHOUT ROWID;"
    "CREATE TABLE dictation_lessons(series TEXT NOT NULL, lesson INTEGER NOT NULL, runs INTEGER NOT NULL,"
    " first_ms INTEGER NOT NULL, last_ms INTEGER NOT NULL, PRIMARY KEY(series, lesson));";

// Each follow-reading run with a score keeps its mean in chart order, its lesson the extent of its scores.
const char* const spokenTableStatements =
    "CREATE TABLE spoken_missed_words(folded TEXT PRIMARY KEY, word TEXT NOT NULL, sentence TEXT NOT NULL,"
    " misses INTEGER NOT NULL, last_started_ms INTEGER NOT NULL);"
    "CREATE TABLE follow_scores(series TEXT NOT NULL, lesson INTEGER NOT NULL, started_ms INTEGER NOT NULL,"
    " run INTEGER NOT NULL, score REAL NOT NULL, PRIMARY KEY(series, lesson, started_ms, run)) WITHOUT ROWID;"
    "CREATE TABLE follow_lessons(series TEXT NOT NULL, lesson INTEGER NOT NULL, runs INTEGER NOT NULL,"
    " first_ms INTEGER NOT NULL, last_ms INTEGER NOT NULL, PRIMARY KEY(series, lesson));";

// How many sentences each follow-reading run listened to and how many of them it heard; how often each kind
// of near-miss was heard, and the word it was heard in last.
const char* const heardTableStatements =
    "CREATE TABLE follow_heard(run INTEGER PRIMARY KEY, heard INTEGER NOT NULL, practised INTEGER NOT NULL);"
    "CREATE TABLE near_miss_kinds(rule TEXT PRIMARY KEY, misses INTEGER NOT NULL, word TEXT NOT NULL,"
    " last_started_ms INTEGER NOT NULL) WITHOUT ROWID;";

// Since version 7, blocks a day long (UTC days) that the record reads instead of the rows within: the runs
// and seconds of practice with the first and last quarter practised, which tell whether the learner's
// midnight falls among them; the typing chart's points summed; and each finished dictation's score, kept
// narrow as follow-reading's are.
const char* const blockTableStatements =
    "CREATE TABLE practice_days(day INTEGER PRIMARY KEY, runs INTEGER NOT NULL, seconds INTEGER NOT NULL,"
    " first_quarter INTEGER NOT NULL, last_quarter INTEGER NOT NULL);"
    "CREATE TABLE typing_days(day INTEGER PRIMARY KEY, runs INTEGER NOT NULL, speed INTEGER NOT NULL,"
    " accuracy INTEGER NOT NULL);"
    "CREATE TABLE dictation_scores(series TEXT NOT NULL, lesson INTEGER NOT NULL, started_ms INTEGER NOT "
    "NULL,"
    " run INTEGER NOT NULL, score INTEGER NOT NULL, PRIMARY KEY(series, lesson, started_ms, run)) WITHOUT "
    "ROWID;";

// Summed from the tables of rows; SQLite's sorting of the groups holds a bounded part of them in memory.
// Days are rounded down also before 1970.
const char* const blockFillStatements =
    "INSERT INTO practice_days(day, runs, seconds, first_quarter, last_quarter)"
    " SELECT (quarter - ((quarter % 96) + 96) % 96) / 96, sum(runs), sum(seconds), min(quarter), "
    "max(quarter) FROM practice_quarters"
    " GROUP BY 1;"
    "INSERT INTO typing_days(day, runs, speed, accuracy)"
    " SELECT (started_ms - ((started_ms % 86400000) + 86400000) % 86400000) / 86400000, count(*), "
    "sum(speed), sum(accuracy) FROM typing_points GROUP BY 1;"
    "INSERT INTO dictation_scores(series, lesson, started_ms, run, score)"
    " SELECT series, lesson, started_ms, id, score FROM runs WHERE screen = 'dictation' AND finished;";

// One exec call runs each semicolon-separated statement of the group in turn. With temporary,
// every table becomes a TEMP table, seen only by this connection.
bool createTables(sqlite3* db, const char* tableStatements, bool temporary) {
    QByteArray statements(tableStatements);
    if (temporary)
        statements.replace("CREATE TABLE", "CREATE TEMP TABLE");
    return sqlite().exec(db, statements.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// names is a quoted SQL list pasted into the query, and count must equal its entries. The result
// is true only when all of them exist. A step that fails reads as absent.
bool tablesPresent(sqlite3* db, const char* names, int count) {
    const QByteArray sql =
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN (" + QByteArray(names) + ")";
    const SqliteStatement tables(db, sql.constData());
    return tables.step() == SQLITE_ROW && sqlite().column_int(tables.get(), 0) == count;
}

// Rounded down also before 1970.
qint64 quarterOf(qint64 ms) {
    // Floor division. For ms -1, ms % quarterMs is -1 in C++, so (-1 + 900000) % 900000 = 899999
    // and (-1 - 899999) / 900000 = -1, the quarter before 1970. ms 900001 gives 1.
    return (ms - (ms % quarterMs + quarterMs) % quarterMs) / quarterMs;
}

qint64 dayOfQuarter(qint64 quarter) {
    // Passes the quarter's first millisecond to floorDays. The day row of a run therefore follows
    // the quarter it is filed under.
    return floorDays(quarter * quarterMs);
}

// A run's whole seconds, none when it ended before it began.
qint64 secondsOf(qint64 startedMs, qint64 endedMs) {
    // Truncates: started 1000 and ended 3999 give 2 seconds. Ended 500 gives 0, not -0.5 rounded.
    return std::max<qint64>(0, (endedMs - startedMs) / 1000);
}

// The whole percent of right keys.
int accuracyOf(int correctKeys, int wrongKeys) {
    const int keys = correctKeys + wrongKeys;
    // Rounded down: 7 right of 10 gives 70, 2 of 3 gives 66. No keys at all gives 0, not a
    // division by zero.
    return keys == 0 ? 0 : 100 * correctKeys / keys;
}

void bindText(const SqliteStatement& statement, int column, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed when this returns.
    sqlite().bind_text(statement.get(), column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// For statements that return no rows. True only when the step reached SQLITE_DONE. The reset runs
// even after a failure, so the same statement can be bound and stepped again.
bool stepOnce(const SqliteStatement& statement) {
    const bool done = statement.step() == SQLITE_DONE;
    sqlite().reset(statement.get());
    return done;
}

const char* const typingPointInsert =
    "INSERT INTO typing_points(started_ms, run, speed, accuracy) VALUES(?1, ?2, ?3, ?4)";

// Shared by the fill from stored runs and by a single new run, so both write a chart point the
// same way.
void bindTypingPoint(const SqliteStatement& insert, qint64 startedMs, qint64 run, int speed, int accuracy) {
    sqlite().bind_int64(insert.get(), 1, startedMs);
    sqlite().bind_int64(insert.get(), 2, run);
    sqlite().bind_int(insert.get(), 3, speed);
    sqlite().bind_int(insert.get(), 4, accuracy);
}

// A row is added to by making it when missing and then changing it, as the SQLite this program loads has no
// upsert. Both statements take their values at the same places.
class RowAdder {
public:
    RowAdder(sqlite3* db, const char* insertMissing, const char* update)
        : insert(db, insertMissing), change(db, update) {}

    // The same callback binds both statements. Then the insert makes the row with starting values
    // if its key is missing, and the update applies the change. The insert must come first so the
    // update always finds a row. A failed insert skips the update.
    template <typename Bind> bool add(Bind bind) {
        bind(insert);
        bind(change);
        return stepOnce(insert) && stepOnce(change);
    }

private:
    SqliteStatement insert;
    SqliteStatement change;
};

// The word's count grows; its spelling and sentence become these unless a run begun later has missed it. The
// table is dictation's missed words or follow-reading's, laid out alike.
class MissedWordAdder {
public:
    // A new row starts at 0 misses, and the update lifts it to 1. Example: "Cat" missed in a run
    // begun at 200, then "cat" in a run begun at 100, gives one row under "cat" with misses 2 that
    // keeps "Cat" and its sentence. An equal start lets the later addition win.
    MissedWordAdder(sqlite3* db, const QByteArray& table)
        : adder(db,
                ("INSERT OR IGNORE INTO " + table +
                 "(folded, word, sentence, misses, last_started_ms) VALUES(?1, ?2, ?3, 0, ?4)")
                    .constData(),
                ("UPDATE " + table +
                 " SET misses = misses + 1,"
                 " word = CASE WHEN ?4 >= last_started_ms THEN ?2 ELSE word END,"
                 " sentence = CASE WHEN ?4 >= last_started_ms THEN ?3 ELSE sentence END,"
                 " last_started_ms = max(last_started_ms, ?4) WHERE folded = ?1")
                    .constData()) {}

    bool add(const QString& word, const QString& sentence, qint64 startedMs) {
        return adder.add([&](const SqliteStatement& statement) {
            // The key is the word lower-cased by QString. Slot 1 serves as the insert's key and as
            // the update's WHERE value.
            bindText(statement, 1, word.toLower());
            bindText(statement, 2, word);
            bindText(statement, 3, sentence);
            sqlite().bind_int64(statement.get(), 4, startedMs);
        });
    }

private:
    RowAdder adder;
};

QString columnText(const SqliteStatement& row, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite().column_text(row.get(), column)));
}

// Visits every row of a query; false when a visit fails or the query cannot be read to its end. The figures
// of stored runs are summed here rather than by SQL's GROUP BY, which the SQLite this program loads does by
// sorting every detail row on disk, ten times slower.
template <typename Visit> bool forEachRow(sqlite3* db, const char* query, Visit visit) {
    const SqliteStatement rows(db, query);
    int result = SQLITE_ROW;
    // The loop ends at the first step that is not a row. Only SQLITE_DONE means the whole result
    // was read; any error code makes the result false.
    while ((result = rows.step()) == SQLITE_ROW)
        if (!visit(rows))
            return false;
    return result == SQLITE_DONE;
}

// The runs that have speed samples, in order.
bool readTimedRuns(sqlite3* db, std::vector<qint64>& runs) {
    if (!forEachRow(db, "SELECT run FROM speed_samples", [&](const SqliteStatement& row) {
            const qint64 run = sqlite().column_int64(row.get(), 0);
            // Consecutive rows of one run are kept once, so the vector grows with runs rather than
            // with samples.
            if (runs.empty() || runs.back() != run)
                runs.push_back(run);
            return true;
        }))
        return false;
    // Sorted and made unique whatever order the rows came in, because fillFromRuns looks runs up
    // with binary_search.
    std::sort(runs.begin(), runs.end());
    runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
    return true;
}

struct QuarterTotals {
    qint64 runs = 0;
    qint64 seconds = 0;
};

// firstMs and lastMs mean something only once runs is above 0.
struct LessonTotals {
    qint64 runs = 0;
    qint64 firstMs = 0;
    qint64 lastMs = 0;
};

// One statement is reused for every quarter. The hash's order does not matter, since each quarter
// is a distinct key.
bool writeQuarters(sqlite3* db, const QHash<qint64, QuarterTotals>& quarters) {
    const SqliteStatement insert(db,
                                 "INSERT INTO practice_quarters(quarter, runs, seconds) VALUES(?1, ?2, ?3)");
    for (auto quarter = quarters.cbegin(); quarter != quarters.cend(); ++quarter) {
        sqlite().bind_int64(insert.get(), 1, quarter.key());
        sqlite().bind_int64(insert.get(), 2, quarter->runs);
        sqlite().bind_int64(insert.get(), 3, quarter->seconds);
        if (!stepOnce(insert))
            return false;
    }
    return true;
}

// Keyed by series and lesson, like the table's primary key, so each pair is inserted once.
bool writeLessons(sqlite3* db, const QHash<std::pair<QString, int>, LessonTotals>& lessons) {
    const SqliteStatement insert(db, "INSERT INTO dictation_lessons(series, lesson, runs, first_ms, last_ms)"
                                     " VALUES(?1, ?2, ?3, ?4, ?5)");
    for (auto lesson = lessons.cbegin(); lesson != lessons.cend(); ++lesson) {
        bindText(insert, 1, lesson.key().first);
        sqlite().bind_int(insert.get(), 2, lesson.key().second);
        sqlite().bind_int64(insert.get(), 3, lesson->runs);
        sqlite().bind_int64(insert.get(), 4, lesson->firstMs);
        sqlite().bind_int64(insert.get(), 5, lesson->lastMs);
        if (!stepOnce(insert))
            return false;
    }
    return true;
}

// Practice time, typing points and dictation lessons, in one reading of the runs.
bool fillFromRuns(sqlite3* db) {
    std::vector<qint64> timed;
    // Timed runs are read first. A typing run gets a chart point only when it has speed samples.
    if (!readTimedRuns(db, timed))
        return false;
    // Kept as UTF-8 bytes so that each row's screen is compared with the raw column text, without
    // making a QString per row.
    const QByteArray typing = screenName(PracticeKind::Typing).toUtf8();
    const QByteArray dictation = screenName(PracticeKind::Dictation).toUtf8();
    QHash<qint64, QuarterTotals> quarters;
    QHash<std::pair<QString, int>, LessonTotals> lessons;
    const SqliteStatement insertPoint(db, typingPointInsert);
    const bool read = forEachRow(
        db,
        "SELECT id, screen, series, lesson, started_ms, ended_ms, finished, best_speed, correct_keys,"
        " wrong_keys FROM runs",
        [&](const SqliteStatement& row) {
            const auto integer = [&](int column) { return sqlite().column_int64(row.get(), column); };
            // Every run, whatever its screen, counts toward the runs and seconds of its starting
            // quarter.
            const qint64 run = integer(0), started = integer(4);
            QuarterTotals& quarter = quarters[quarterOf(started)];
            ++quarter.runs;
            quarter.seconds += secondsOf(started, integer(5));
            const char* screen = reinterpret_cast<const char*>(sqlite().column_text(row.get(), 1));
            // A timed typing run writes its point at once and returns, so it never reaches the
            // dictation check. A failed insert stops the whole read.
            if (typing == screen && std::binary_search(timed.cbegin(), timed.cend(), run)) {
                bindTypingPoint(insertPoint, started, run, int(integer(7)),
                                accuracyOf(int(integer(8)), int(integer(9))));
                return stepOnce(insertPoint);
            }
            // Only finished dictations (column 6 not zero) count toward their lesson.
            if (dictation == screen && integer(6) != 0) {
                LessonTotals& lesson = lessons[{columnText(row, 2), int(integer(3))}];
                // The first run of a lesson sets both ends, and later runs widen them: starts 300,
                // 100, 200 give first 100 and last 300.
                lesson.firstMs = lesson.runs == 0 ? started : std::min(lesson.firstMs, started);
                lesson.lastMs = lesson.runs == 0 ? started : std::max(lesson.lastMs, started);
                ++lesson.runs;
            }
            return true;
        });
    // The summed quarters and lessons are written only after the whole table was read. A failed
    // read writes none of them.
    return read && writeQuarters(db, quarters) && writeLessons(db, lessons);
}

// all counts every press where this key was expected; wrong counts those where another key was
// typed.
struct KeyPresses {
    qint64 all = 0;
    qint64 wrong = 0;
};

std::string_view columnBytes(const SqliteStatement& row, int column) {
    // Valid only until the next step. A NULL column gives a null pointer and 0 bytes, read here as
    // an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite().column_text(row.get(), column));
    return {text ? text : "", std::size_t(sqlite().column_bytes(row.get(), column))};
}

// Found by the bytes of a row's column without making a string of them: the key counts are the longest
// table by far.
struct BytesHash {
    using is_transparent = void;
    // With is_transparent and std::equal_to<>, find takes a string_view, so a lookup builds no
    // std::string.
    std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
};

bool fillKeys(sqlite3* db) {
    std::unordered_map<std::string, KeyPresses, BytesHash, std::equal_to<>> presses;
    if (!forEachRow(db, "SELECT expected, typed, count FROM key_counts", [&](const SqliteStatement& row) {
            const std::string_view expected = columnBytes(row, 0);
            auto key = presses.find(expected);
            if (key == presses.end())
                key = presses.emplace(std::string(expected), KeyPresses{}).first;
            const qint64 count = sqlite().column_int64(row.get(), 2);
            key->second.all += count;
            if (columnBytes(row, 1) != expected)
                key->second.wrong += count;
            return true;
        }))
        return false;
    const SqliteStatement insert(db, "INSERT INTO key_errors(expected, presses, wrong) VALUES(?1, ?2, ?3)");
    // Each expected key gets exactly one row, with one statement reused through stepOnce.
    for (const auto& [expected, key] : presses) {
        sqlite().bind_text(insert.get(), 1, expected.data(), int(expected.size()), SQLITE_TRANSIENT);
        sqlite().bind_int64(insert.get(), 2, key.all);
        sqlite().bind_int64(insert.get(), 3, key.wrong);
        if (!stepOnce(insert))
            return false;
    }
    return true;
}

// Words are folded with Unicode's rules, which SQL's lower() does not know; each is added as a run's are, in
// the order they were stored.
bool fillMissedWords(sqlite3* db) {
    MissedWordAdder adder(db, "missed_words");
    // ORDER BY rowid replays the misses in the order they were stored. When two runs share a start
    // time, the one stored later sets the word and sentence, just as adding them one by one did.
    return forEachRow(db,
                      "SELECT runs.started_ms, word_misses.word, word_misses.sentence"
                      " FROM word_misses JOIN runs ON runs.id = word_misses.run ORDER BY word_misses.rowid",
                      [&](const SqliteStatement& row) {
                          return adder.add(columnText(row, 1), columnText(row, 2),
                                           sqlite().column_int64(row.get(), 0));
                      });
}

bool addTime(sqlite3* db, const PracticeRecord& record) {
    // Each run adds one to the runs of its quarter and its seconds. A missing quarter row is made
    // at zero first.
    RowAdder adder(db, "INSERT OR IGNORE INTO practice_quarters(quarter, runs, seconds) VALUES(?1, 0, 0)",
                   "UPDATE practice_quarters SET runs = runs + 1, seconds = seconds + ?2 WHERE quarter = ?1");
    const qint64 started = record.started.toMSecsSinceEpoch();
    const qint64 seconds = secondsOf(started, record.ended.toMSecsSinceEpoch());
    // The day row also widens first_quarter and last_quarter to this quarter. A new day row starts
    // with both equal to it.
    RowAdder day(
        db,
        "INSERT OR IGNORE INTO practice_days(day, runs, seconds, first_quarter, last_quarter)"
        " VALUES(?1, 0, 0, ?3, ?3)",
        "UPDATE practice_days SET runs = runs + 1, seconds = seconds + ?2,"
        " first_quarter = min(first_quarter, ?3), last_quarter = max(last_quarter, ?3) WHERE day = ?1");
    // The run is filed under the quarter of its start, whatever its length. A 40-minute run begun
    // at 09:50 UTC puts all its seconds in the 09:45 quarter.
    const qint64 quarter = quarterOf(started);
    return adder.add([&](const SqliteStatement& statement) {
        sqlite().bind_int64(statement.get(), 1, quarter);
        sqlite().bind_int64(statement.get(), 2, seconds);
    }) && day.add([&](const SqliteStatement& statement) {
        sqlite().bind_int64(statement.get(), 1, dayOfQuarter(quarter));
        sqlite().bind_int64(statement.get(), 2, seconds);
        sqlite().bind_int64(statement.get(), 3, quarter);
    });
}

bool addKeys(sqlite3* db, const PracticeRecord& record) {
    RowAdder adder(db, "INSERT OR IGNORE INTO key_errors(expected, presses, wrong) VALUES(?1, 0, 0)",
                   "UPDATE key_errors SET presses = presses + ?2, wrong = wrong + ?3 WHERE expected = ?1");
    for (const KeyCount& count : record.keyCounts)
        if (!adder.add([&](const SqliteStatement& statement) {
                bindText(statement, 1, count.expected);
                sqlite().bind_int(statement.get(), 2, count.count);
                // Expected 'e' typed as 'r' 3 times adds 3 presses and 3 wrong. Typed as 'e', it
                // adds 3 presses and 0 wrong.
                sqlite().bind_int(statement.get(), 3, count.typed == count.expected ? 0 : count.count);
            }))
            return false;
    return true;
}

bool addWords(sqlite3* db, const PracticeRecord& record) {
    MissedWordAdder adder(db, "missed_words");
    // Every missed word takes the run's start. That start decides whether the word replaces the
    // stored spelling and sentence.
    for (const WordMiss& miss : record.wordMisses)
        if (!adder.add(miss.word, miss.sentence, record.started.toMSecsSinceEpoch()))
            return false;
    return true;
}

// A typing run left before its first speed sample has no speed to chart.
bool addTypingPoint(sqlite3* db, qint64 run, const PracticeRecord& record) {
    if (record.screen != PracticeKind::Typing || record.speedSamples.isEmpty())
        return true;
    const SqliteStatement insert(db, typingPointInsert);
    const qint64 started = record.started.toMSecsSinceEpoch();
    const int accuracy = accuracyOf(record.correctKeys, record.wrongKeys);
    // The point uses the run's best speed and its whole-percent accuracy.
    bindTypingPoint(insert, started, run, record.bestSpeed, accuracy);
    // typing_days keeps sums and a count of runs rather than means, so the next run of the day can
    // simply be added.
    RowAdder day(db, "INSERT OR IGNORE INTO typing_days(day, runs, speed, accuracy) VALUES(?1, 0, 0, 0)",
                 "UPDATE typing_days SET runs = runs + 1, speed = speed + ?2, accuracy = accuracy + ?3"
                 " WHERE day = ?1");
    return stepOnce(insert) && day.add([&](const SqliteStatement& statement) {
        sqlite().bind_int64(statement.get(), 1, floorDays(started));
        sqlite().bind_int(statement.get(), 2, record.bestSpeed);
        sqlite().bind_int(statement.get(), 3, accuracy);
    });
}

// A dictation left before its lesson's end has no score.
bool addDictationLesson(sqlite3* db, qint64 run, const PracticeRecord& record) {
    if (record.screen != PracticeKind::Dictation || !record.finished)
        return true;
    RowAdder adder(db,
                   "INSERT OR IGNORE INTO dictation_lessons(series, lesson, runs, first_ms, last_ms)"
                   " VALUES(?1, ?2, 0, ?3, ?3)",
                   "UPDATE dictation_lessons SET runs = runs + 1, first_ms = min(first_ms, ?3),"
                   " last_ms = max(last_ms, ?3) WHERE series = ?1 AND lesson = ?2");
    const SqliteStatement score(db, "INSERT INTO dictation_scores(series, lesson, started_ms, run, score)"
                                    " VALUES(?1, ?2, ?3, ?4, ?5)");
    // Fills the three placeholders that both lesson statements and the score insert share. The
    // score insert also takes the run and its score.
    const auto bind = [&](const SqliteStatement& statement) {
        bindText(statement, 1, record.seriesCode);
        sqlite().bind_int(statement.get(), 2, record.lesson);
        sqlite().bind_int64(statement.get(), 3, record.started.toMSecsSinceEpoch());
    };
    bind(score);
    sqlite().bind_int64(score.get(), 4, run);
    sqlite().bind_int(score.get(), 5, record.score);
    // The lesson's totals are updated before the score row is inserted. A failure stops at that
    // step.
    return adder.add(bind) && stepOnce(score);
}

bool addSpokenWords(sqlite3* db, const PracticeRecord& record) {
    MissedWordAdder adder(db, "spoken_missed_words");
    // Each repetition's missed words count separately, so a word missed in two repetitions of a
    // run adds 2.
    for (const SpokenRepetition& repetition : record.spoken)
        for (const QString& word : repetition.missed)
            if (!adder.add(word, repetition.sentence, record.started.toMSecsSinceEpoch()))
                return false;
    return true;
}

bool insertHeard(sqlite3* db, qint64 run, qsizetype heard, qsizetype practised) {
    const SqliteStatement insert(db, "INSERT INTO follow_heard(run, heard, practised) VALUES(?1, ?2, ?3)");
    sqlite().bind_int64(insert.get(), 1, run);
    sqlite().bind_int64(insert.get(), 2, heard);
    sqlite().bind_int64(insert.get(), 3, practised);
    return stepOnce(insert);
}

bool addNearMisses(sqlite3* db, const PracticeRecord& record) {
    // Counts each near-miss rule and keeps the word it was last heard in. As with missed words, a
    // run begun earlier does not replace the word.
    RowAdder adder(db,
                   "INSERT OR IGNORE INTO near_miss_kinds(rule, misses, word, last_started_ms)"
                   " VALUES(?1, 0, ?2, ?3)",
                   "UPDATE near_miss_kinds SET misses = misses + 1,"
                   " word = CASE WHEN ?3 >= last_started_ms THEN ?2 ELSE word END,"
                   " last_started_ms = max(last_started_ms, ?3) WHERE rule = ?1");
    for (const SpokenRepetition& repetition : record.spoken)
        for (const NearMissHeard& nearMiss : repetition.nearMisses)
            if (!adder.add([&](const SqliteStatement& statement) {
                    bindText(statement, 1, nearMiss.rule);
                    bindText(statement, 2, nearMiss.word);
                    sqlite().bind_int64(statement.get(), 3, record.started.toMSecsSinceEpoch());
                }))
                return false;
    return true;
}

// Each sentence listened to scores its best repetition, one the recogniser caught nothing of 0; the run
// scores the mean of its sentences, so that sentences not heard pull it down rather than drop out.
bool addFollowScore(sqlite3* db, qint64 run, const PracticeRecord& record) {
    QHash<QString, int> bestOfSentence;
    QSet<QString> heard;
    for (const SpokenRepetition& repetition : record.spoken) {
        // operator[] starts a new sentence at 0, so a sentence whose repetitions all lack a score
        // still counts with 0. Example: A scored 80 and 60, and B scored nothing, give best A 80
        // and B 0.
        int& best = bestOfSentence[repetition.sentence];
        best = std::max(best, repetition.score.value_or(0));
        // A sentence is heard when any of its repetitions has a score. In the example, 1 sentence
        // is heard of 2 practised.
        if (repetition.score)
            heard.insert(repetition.sentence);
    }
    // Only follow-reading runs with at least one repetition write anything.
    if (record.screen != PracticeKind::FollowReading || bestOfSentence.isEmpty())
        return true;
    if (!insertHeard(db, run, heard.size(), bestOfSentence.size()))
        return false;
    const int scored = int(bestOfSentence.size());
    const int sum = std::accumulate(bestOfSentence.cbegin(), bestOfSentence.cend(), 0);
    const qint64 started = record.started.toMSecsSinceEpoch();
    const SqliteStatement insert(db, "INSERT INTO follow_scores(series, lesson, started_ms, run, score)"
                                     " VALUES(?1, ?2, ?3, ?4, ?5 * 1.0 / ?6)");
    bindText(insert, 1, record.seriesCode);
    sqlite().bind_int(insert.get(), 2, record.lesson);
    sqlite().bind_int64(insert.get(), 3, started);
    sqlite().bind_int64(insert.get(), 4, run);
    sqlite().bind_int(insert.get(), 5, sum);
    sqlite().bind_int(insert.get(), 6, scored);
    RowAdder lesson(db,
                    "INSERT OR IGNORE INTO follow_lessons(series, lesson, runs, first_ms, last_ms)"
                    " VALUES(?1, ?2, 0, ?3, ?3)",
                    "UPDATE follow_lessons SET runs = runs + 1, first_ms = min(first_ms, ?3),"
                    " last_ms = max(last_ms, ?3) WHERE series = ?1 AND lesson = ?2");
    // The score row comes first, then the lesson's run count and first and last start, made when
    // missing as for dictation.
    return stepOnce(insert) && lesson.add([&](const SqliteStatement& statement) {
        bindText(statement, 1, record.seriesCode);
        sqlite().bind_int(statement.get(), 2, record.lesson);
        sqlite().bind_int64(statement.get(), 3, started);
    });
}

} // namespace

namespace FigureTables {

bool create(sqlite3* db, bool temporary) {
    return createTables(db, tableStatements, temporary);
}

bool createSpoken(sqlite3* db, bool temporary) {
    return createTables(db, spokenTableStatements, temporary);
}

bool createHeard(sqlite3* db, bool temporary) {
    return createTables(db, heardTableStatements, temporary);
}

// The repetitions of a run were written together, so one run's sentences are in memory at a time.
bool fillHeard(sqlite3* db) {
    // Starts at 0, so the first row calls writeRun on an empty hash, which writes nothing.
    qint64 run = 0;
    QHash<QString, bool> heardOfSentence;
    const auto writeRun = [&] {
        if (heardOfSentence.isEmpty())
            return true;
        const auto heard = std::count(heardOfSentence.cbegin(), heardOfSentence.cend(), true);
        const bool written = insertHeard(db, run, heard, heardOfSentence.size());
        heardOfSentence.clear();
        return written;
    };
    return forEachRow(db,
                      "SELECT run, sentence, score IS NOT NULL FROM spoken_repetitions"
                      " WHERE run IN (SELECT id FROM runs WHERE screen = 'follow-reading') ORDER BY id",
                      [&](const SqliteStatement& row) {
                          const qint64 rowRun = sqlite().column_int64(row.get(), 0);
                          // A change of run writes the previous run's counts before this row is
                          // taken. The writeRun after the loop writes the last run.
                          if (rowRun != run && !writeRun())
                              return false;
                          run = rowRun;
                          bool& heard = heardOfSentence[columnText(row, 1)];
                          // One scored repetition is enough: false, true, false for the same
                          // sentence leaves it heard.
                          heard = heard || sqlite().column_int(row.get(), 2) != 0;
                          return true;
                      }) &&
           writeRun();
}

bool createBlocks(sqlite3* db, bool temporary) {
    return createTables(db, blockTableStatements, temporary);
}

// Reads practice_quarters, typing_points and runs, so fill must run first. SQL's % truncates like
// C++, hence the same floor trick as quarterOf.
bool fillBlocks(sqlite3* db) {
    return sqlite().exec(db, blockFillStatements, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool fill(sqlite3* db, bool* damaged) {
    bool filled = true;
    // Records the failure. It marks *damaged only for SQLITE_CORRUPT or SQLITE_NOTADB, and returns
    // true, stopping the loop, only when no damaged flag was given.
    const auto failed = [&] {
        filled = false;
        const int code = sqlite().errcode(db);
        if (damaged && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB))
            *damaged = true;
        return !damaged;
    };
    // With damaged given, each pass runs even after an earlier one failed, and the result is then
    // false. Without it, the first failure returns false at once.
    for (const auto pass : {&fillFromRuns, &fillKeys, &fillMissedWords})
        if (!pass(db) && failed())
            return false;
    return filled;
}

bool addRun(sqlite3* db, qint64 run, const PracticeRecord& record) {
    // Adds one stored run to every figure table in this order and stops at the first failed step;
    // additions made before it remain. Steps that do not concern the run's screen return true.
    return addTime(db, record) && addKeys(db, record) && addWords(db, record) &&
           addTypingPoint(db, run, record) && addDictationLesson(db, run, record) &&
           addSpokenWords(db, record) && addFollowScore(db, run, record) && addNearMisses(db, record);
}

bool present(sqlite3* db) {
    // Only the first group. The other groups have their own checks, because each is created and
    // filled separately.
    return tablesPresent(
        db, "'practice_quarters', 'key_errors', 'missed_words', 'typing_points', 'dictation_lessons'", 5);
}

bool spokenPresent(sqlite3* db) {
    return tablesPresent(db, "'spoken_missed_words', 'follow_scores', 'follow_lessons'", 3);
}

bool blocksPresent(sqlite3* db) {
    return tablesPresent(db, "'practice_days', 'typing_days', 'dictation_scores'", 3);
}

bool heardPresent(sqlite3* db) {
    return tablesPresent(db, "'follow_heard', 'near_miss_kinds'", 2);
}

} // namespace FigureTables
