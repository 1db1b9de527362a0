#include "history_store.h"

#include "content/sqlite_statement.h"
#include "figure_tables.h"
#include "platform/lesson_folder.h"
#include "platform/private_files.h"
#include "review/review_due_days.h"
#include "review/review_tables.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <array>

namespace {

// Each step brings the schema from its index to the next version, its statements first and then what fills
// them. Version 1 held the runs and their speeds; version 2 added the per-key counts and the missed words;
// version 3 the record's figures (figure_tables.h) and an index of the scored dictations, in chart order;
// version 4 the follow-reading repetitions the recogniser scored, with their missed words, and their figures
// (made empty: no run stored before had any); version 5 the sentence outcomes and review items
// (review/review_tables.h), filled from the missed words and scored repetitions kept before; version 6 the
// words follow-reading heard as near-misses (none before) and how many sentences each run had heard; version
// 7 the record's blocks a day long, each finished dictation's score and the review items due per day
// (review/review_due_days.h), all filled from the tables before.
struct Migration {
    const char* statements;
    bool (*fill)(sqlite3* db);
};
const std::array<Migration, HistoryStore::schemaVersion> migrations{{
    {"CREATE TABLE runs(id INTEGER PRIMARY KEY, screen TEXT NOT NULL, series TEXT NOT NULL,"
     " lesson INTEGER NOT NULL, started_ms INTEGER NOT NULL, ended_ms INTEGER NOT NULL,"
     " sentences INTEGER NOT NULL, finished INTEGER NOT NULL, final_speed INTEGER NOT NULL,"
     " best_speed INTEGER NOT NULL, correct_keys INTEGER NOT NULL, wrong_keys INTEGER NOT NULL,"
     " score INTEGER NOT NULL, replays INTEGER NOT NULL, read_count INTEGER NOT NULL,"
     " follow_count INTEGER NOT NULL);"
     "CREATE TABLE speed_samples(run INTEGER NOT NULL REFERENCES runs(id), position INTEGER NOT NULL,"
     " speed INTEGER NOT NULL);",
     nullptr},
    {"CREATE TABLE key_counts(run INTEGER NOT NULL REFERENCES runs(id), expected TEXT NOT NULL,"
     " typed TEXT NOT NULL, count INTEGER NOT NULL);"
     "CREATE TABLE word_misses(run INTEGER NOT NULL REFERENCES runs(id), position INTEGER NOT NULL,"
     " word TEXT NOT NULL, sentence TEXT NOT NULL);",
     nullptr},
    {"CREATE INDEX runs_scored_dictation ON runs(series, lesson, started_ms, score)"
     " WHERE screen = 'dictation' AND finished;",
     [](sqlite3* db) { return FigureTables::create(db, false) && FigureTables::fill(db); }},
    {"CREATE TABLE spoken_repetitions(id INTEGER PRIMARY KEY, run INTEGER NOT NULL REFERENCES runs(id),"
     " position INTEGER NOT NULL, sentence TEXT NOT NULL, score INTEGER);"
     "CREATE TABLE spoken_misses(repetition INTEGER NOT NULL REFERENCES spoken_repetitions(id),"
     " position INTEGER NOT NULL, word TEXT NOT NULL);",
     [](sqlite3* db) { return FigureTables::createSpoken(db, false); }},
    {ReviewTables::schema, &ReviewTables::backFill},
    {"CREATE TABLE spoken_near_misses(repetition INTEGER NOT NULL REFERENCES spoken_repetitions(id),"
     " position INTEGER NOT NULL, word TEXT NOT NULL, rule TEXT NOT NULL);",
     [](sqlite3* db) { return FigureTables::createHeard(db, false) && FigureTables::fillHeard(db); }},
    {ReviewDueDays::schema,
     [](sqlite3* db) {
         return FigureTables::createBlocks(db, false) && FigureTables::fillBlocks(db) &&
                ReviewDueDays::fill(db);
     }},
}};

void bindText(const SqliteStatement& statement, int column, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite().bind_text(statement.get(), column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString columnText(const SqliteStatement& statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite().column_text(statement.get(), column)));
}

int columnInt(const SqliteStatement& statement, int column) {
    return sqlite().column_int(statement.get(), column);
}

QDateTime fromMilliseconds(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// The columns runFromRow reads, in its order, in the order runs were recorded.
const char* const runColumns =
    "SELECT id, screen, series, lesson, started_ms, ended_ms, sentences, finished, final_speed, best_speed,"
    " correct_keys, wrong_keys, score, replays, read_count, follow_count FROM runs ORDER BY id";

PracticeRecord runFromRow(const SqliteStatement& runs) {
    PracticeRecord record;
    screenFromName(columnText(runs, 1), &record.screen);
    record.seriesCode = columnText(runs, 2);
    record.lesson = columnInt(runs, 3);
    record.started = fromMilliseconds(sqlite().column_int64(runs.get(), 4));
    record.ended = fromMilliseconds(sqlite().column_int64(runs.get(), 5));
    record.sentencesDone = columnInt(runs, 6);
    record.finished = columnInt(runs, 7) != 0;
    record.finalSpeed = columnInt(runs, 8);
    record.bestSpeed = columnInt(runs, 9);
    record.correctKeys = columnInt(runs, 10);
    record.wrongKeys = columnInt(runs, 11);
    record.score = columnInt(runs, 12);
    record.replays = columnInt(runs, 13);
    record.readCount = columnInt(runs, 14);
    record.followCount = columnInt(runs, 15);
    return record;
}

// Asked by SQLite every thousand steps of a statement: a nonzero answer ends it.
int stopWhenSet(void* stop) {
    return static_cast<const std::atomic_bool*>(stop)->load() ? 1 : 0;
}

} // namespace

HistoryStore::HistoryStore(const QString& filePath, StoreStepHook hook, Access access,
                           const std::atomic_bool* stopUpgrade)
    : path(filePath), hook(std::move(hook)) {
    if (!open(filePath, access, stopUpgrade)) {
        judgeTrouble(filePath);
        sqlite().close(db);
        db = nullptr;
    }
}

HistoryStore::~HistoryStore() {
    sqlite().close(db);
}

bool HistoryStore::fail(const QString& what) {
    lastProblem = db ? what + QStringLiteral(": ") + QString::fromUtf8(sqlite().errmsg(db)) : what;
    return false;
}

bool HistoryStore::execute(const char* sql) {
    return sqlite().exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail(QString::fromUtf8(sql));
}

bool HistoryStore::open(const QString& filePath, Access access, const std::atomic_bool* stopUpgrade) {
    if (access == Access::ReadOnly)
        return openForReading(filePath);
    // SQLite gives its log and index files the database's mode.
    makePrivateFolder(QFileInfo(filePath).absolutePath());
    makePrivateFile(filePath);
    for (const char* companion : {"-wal", "-shm"})
        narrowToOwner(filePath + QLatin1String(companion));
    if (sqlite().open_v2(filePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                         nullptr) != SQLITE_OK)
        return fail(QStringLiteral("cannot open ") + filePath);
    sqlite().busy_timeout(db, 2000);
    if (!useWriteAheadLog())
        return fail(QStringLiteral("cannot read ") + filePath);
    return execute("PRAGMA foreign_keys = ON") && migrate(stopUpgrade);
}

// The statement ends here: a transaction cannot commit while one is in progress.
bool HistoryStore::useWriteAheadLog() {
    const SqliteStatement journal(db, "PRAGMA journal_mode = WAL");
    return journal.step() == SQLITE_ROW;
}

// Nothing is made or changed: a file this program does not understand is read as far as it can be. On a
// medium that cannot be written, a file whose log holds nothing is read as it lies (the log's index cannot
// be made there); writable_schema lets a file cut short be read up to the cut instead of not at all.
bool HistoryStore::openForReading(const QString& filePath) {
    const QFileInfo folder(QFileInfo(filePath).absolutePath());
    QByteArray name = QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()).toEncoded();
    if (!folder.isWritable() && !QFileInfo::exists(filePath + QStringLiteral("-wal")))
        name += "?immutable=1";
    if (sqlite().open_v2(name.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        return fail(QStringLiteral("cannot open ") + filePath);
    sqlite().busy_timeout(db, 2000);
    execute("PRAGMA writable_schema = ON");
    const int version = storedVersion();
    if (version < 0)
        return fail(QStringLiteral("cannot read ") + filePath);
    if (version > schemaVersion)
        lastTrouble = HistoryTrouble::Newer;
    else if (!QFileInfo(filePath).isWritable() || !QFileInfo(QFileInfo(filePath).absolutePath()).isWritable())
        lastTrouble = HistoryTrouble::ReadOnly;
    return true;
}

// Why a file could not be opened, asked of the file itself: its version, its rights, or its contents.
void HistoryStore::judgeTrouble(const QString& filePath) {
    if (lastTrouble != HistoryTrouble::None)
        return;
    const QFileInfo file(filePath);
    const QFileInfo folder(file.absolutePath());
    sqlite3* reader = nullptr;
    int version = -1;
    if (file.exists() && sqlite().open_v2(filePath.toUtf8().constData(), &reader, SQLITE_OPEN_READONLY,
                                          nullptr) == SQLITE_OK) {
        const SqliteStatement query(reader, "PRAGMA user_version");
        version = query.step() == SQLITE_ROW ? sqlite().column_int(query.get(), 0) : -1;
    }
    sqlite().close(reader);
    if (version > schemaVersion)
        lastTrouble = HistoryTrouble::Newer;
    else if ((file.exists() && !file.isWritable()) || (folder.exists() && !folder.isWritable()))
        lastTrouble = HistoryTrouble::ReadOnly;
    else if (file.isFile() && version < 0)
        lastTrouble = HistoryTrouble::Damaged;
    else
        lastTrouble = HistoryTrouble::Unwritable;
}

int HistoryStore::storedVersion() {
    const SqliteStatement query(db, "PRAGMA user_version");
    return query.step() == SQLITE_ROW ? columnInt(query, 0) : -1;
}

// A file already up to date costs one read; an older one is brought up to date in one transaction, after
// reading its version again inside it, since another copy may have done so meanwhile. `stop`, when set, ends
// the transaction at its next steps.
bool HistoryStore::migrate(const std::atomic_bool* stop) {
    if (storedVersion() == schemaVersion)
        return true;
    if (stop)
        sqlite().progress_handler(db, 1000, &stopWhenSet, const_cast<std::atomic_bool*>(stop));
    const bool migrated = migrateInOneTransaction();
    sqlite().progress_handler(db, 0, nullptr, nullptr);
    return migrated;
}

bool HistoryStore::migrateInOneTransaction() {
    if (!execute("BEGIN IMMEDIATE"))
        return false;
    const int version = storedVersion();
    if (version < 0 || version > schemaVersion) {
        rollBack();
        lastTrouble = version > schemaVersion ? HistoryTrouble::Newer : HistoryTrouble::Damaged;
        return fail(QStringLiteral("unknown history schema version %1").arg(version));
    }
    for (int step = version; step < schemaVersion; ++step) {
        const Migration& migration = migrations.at(std::size_t(step));
        if (!execute(migration.statements))
            return rollBack();
        if (migration.fill && !migration.fill(db))
            return fail(QStringLiteral("cannot bring the history up to date")) || rollBack();
    }
    const QByteArray setVersion = "PRAGMA user_version = " + QByteArray::number(schemaVersion);
    return (execute(setVersion.constData()) || rollBack()) && commit();
}

bool HistoryStore::commit() {
    return execute("COMMIT") || rollBack();
}

bool HistoryStore::rollBack() {
    sqlite().exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool HistoryStore::append(const PracticeRecord& record) {
    if (!db)
        return false;
    if (writeRun(record))
        return true;
    judgeTrouble(path);
    return false;
}

bool HistoryStore::holds(const PracticeRecord& record) {
    const SqliteStatement query(db,
                                "SELECT 1 FROM runs WHERE started_ms = ?1 AND ended_ms = ?2 AND screen = ?3"
                                " AND series = ?4 AND lesson = ?5");
    sqlite().bind_int64(query.get(), 1, record.started.toMSecsSinceEpoch());
    sqlite().bind_int64(query.get(), 2, record.ended.toMSecsSinceEpoch());
    bindText(query, 3, screenName(record.screen));
    bindText(query, 4, record.seriesCode);
    sqlite().bind_int(query.get(), 5, record.lesson);
    return query.step() == SQLITE_ROW;
}

bool HistoryStore::writeRun(const PracticeRecord& record) {
    if (!execute("BEGIN IMMEDIATE"))
        return false;
    if (!insertRun(record))
        return rollBack();
    const qint64 run = sqlite().last_insert_rowid(db);
    if (!insertDetails(run, record) || !insertSpoken(run, record))
        return rollBack();
    if (!ReviewTables::addOutcomes(db, run, record.seriesCode, record.lesson, record.outcomes))
        return fail(QStringLiteral("cannot write a run's sentence outcomes")) || rollBack();
    if (!FigureTables::addRun(db, run, record))
        return fail(QStringLiteral("cannot add a run's figures")) || rollBack();
    if (hook)
        hook("before commit");
    return commit();
}

bool HistoryStore::insertRun(const PracticeRecord& record) {
    const SqliteStatement insert(
        db, "INSERT INTO runs(screen, series, lesson, started_ms, ended_ms, sentences, finished, final_speed,"
            " best_speed, correct_keys, wrong_keys, score, replays, read_count, follow_count)"
            " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!insert.isValid())
        return fail(QStringLiteral("cannot write a run"));
    bindText(insert, 1, screenName(record.screen));
    bindText(insert, 2, record.seriesCode);
    sqlite().bind_int(insert.get(), 3, record.lesson);
    sqlite().bind_int64(insert.get(), 4, record.started.toMSecsSinceEpoch());
    sqlite().bind_int64(insert.get(), 5, record.ended.toMSecsSinceEpoch());
    const std::array<int, 10> counts{
        record.sentencesDone, int(record.finished), record.finalSpeed, record.bestSpeed, record.correctKeys,
        record.wrongKeys,     record.score,         record.replays,    record.readCount, record.followCount};
    for (std::size_t i = 0; i < counts.size(); ++i)
        sqlite().bind_int(insert.get(), int(i) + 6, counts[i]);
    return insert.step() == SQLITE_DONE || fail(QStringLiteral("cannot write a run"));
}

bool HistoryStore::insertRow(const SqliteStatement& statement) {
    const bool done = statement.step() == SQLITE_DONE;
    sqlite().reset(statement.get());
    return done || fail(QStringLiteral("cannot write a run's details"));
}

bool HistoryStore::insertDetails(qint64 run, const PracticeRecord& record) {
    const SqliteStatement speed(db, "INSERT INTO speed_samples(run, position, speed) VALUES(?, ?, ?)");
    const SqliteStatement key(db, "INSERT INTO key_counts(run, expected, typed, count) VALUES(?, ?, ?, ?)");
    const SqliteStatement word(db,
                               "INSERT INTO word_misses(run, position, word, sentence) VALUES(?, ?, ?, ?)");
    if (!speed.isValid() || !key.isValid() || !word.isValid())
        return fail(QStringLiteral("cannot write a run's details"));
    for (qsizetype i = 0; i < record.speedSamples.size(); ++i) {
        sqlite().bind_int64(speed.get(), 1, run);
        sqlite().bind_int(speed.get(), 2, int(i));
        sqlite().bind_int(speed.get(), 3, record.speedSamples[i]);
        if (!insertRow(speed))
            return false;
    }
    for (const KeyCount& count : record.keyCounts) {
        sqlite().bind_int64(key.get(), 1, run);
        bindText(key, 2, count.expected);
        bindText(key, 3, count.typed);
        sqlite().bind_int(key.get(), 4, count.count);
        if (!insertRow(key))
            return false;
    }
    for (qsizetype i = 0; i < record.wordMisses.size(); ++i) {
        sqlite().bind_int64(word.get(), 1, run);
        sqlite().bind_int(word.get(), 2, int(i));
        bindText(word, 3, record.wordMisses[i].word);
        bindText(word, 4, record.wordMisses[i].sentence);
        if (!insertRow(word))
            return false;
    }
    return true;
}

// A repetition the recogniser caught nothing of has no score: NULL, bound as -1 since the SQLite functions
// this program loads bind no NULL.
bool HistoryStore::insertSpoken(qint64 run, const PracticeRecord& record) {
    if (record.spoken.isEmpty())
        return true;
    const SqliteStatement repetition(db, "INSERT INTO spoken_repetitions(run, position, sentence, score)"
                                         " VALUES(?, ?, ?, NULLIF(?, -1))");
    const SqliteStatement missed(db, "INSERT INTO spoken_misses(repetition, position, word) VALUES(?, ?, ?)");
    const SqliteStatement nearMiss(
        db, "INSERT INTO spoken_near_misses(repetition, position, word, rule) VALUES(?, ?, ?, ?)");
    if (!repetition.isValid() || !missed.isValid() || !nearMiss.isValid())
        return fail(QStringLiteral("cannot write a run's repetitions"));
    for (qsizetype i = 0; i < record.spoken.size(); ++i) {
        const SpokenRepetition& spoken = record.spoken[i];
        sqlite().bind_int64(repetition.get(), 1, run);
        sqlite().bind_int(repetition.get(), 2, int(i));
        bindText(repetition, 3, spoken.sentence);
        sqlite().bind_int(repetition.get(), 4, spoken.score.value_or(-1));
        if (!insertRow(repetition))
            return false;
        const qint64 id = sqlite().last_insert_rowid(db);
        for (qsizetype word = 0; word < spoken.missed.size(); ++word) {
            sqlite().bind_int64(missed.get(), 1, id);
            sqlite().bind_int(missed.get(), 2, int(word));
            bindText(missed, 3, spoken.missed[word]);
            if (!insertRow(missed))
                return false;
        }
        for (qsizetype word = 0; word < spoken.nearMisses.size(); ++word) {
            sqlite().bind_int64(nearMiss.get(), 1, id);
            sqlite().bind_int(nearMiss.get(), 2, int(word));
            bindText(nearMiss, 3, spoken.nearMisses[word].word);
            bindText(nearMiss, 4, spoken.nearMisses[word].rule);
            if (!insertRow(nearMiss))
                return false;
        }
    }
    return true;
}

QList<PracticeRecord> HistoryStore::readAll() {
    QList<PracticeRecord> records;
    forEachRun([&](const PracticeRecord& record) { records << record; });
    // Sorted here rather than by SQL, which would read every row before giving the first: a damaged file
    // then gives the rows before the damage.
    std::stable_sort(records.begin(), records.end(),
                     [](const PracticeRecord& a, const PracticeRecord& b) { return a.started < b.started; });
    return records;
}

bool HistoryStore::stepOrJudge(const SqliteStatement& statement) {
    const int result = statement.step();
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE && statement.isValid()) {
        lastTrouble = HistoryTrouble::Damaged;
        fail(QStringLiteral("the history file is damaged"));
    }
    return false;
}

// The details of a run were written together, right after it, so each detail table read in the order of
// writing runs beside the runs: a merge, with one row of each table in memory.
void HistoryStore::forEachRun(const std::function<void(const PracticeRecord&)>& visit) {
    if (!db)
        return;
    const SqliteStatement runs(db, runColumns);
    const SqliteStatement speeds(db, "SELECT run, speed FROM speed_samples ORDER BY rowid");
    const SqliteStatement keys(db, "SELECT run, expected, typed, count FROM key_counts ORDER BY rowid");
    const SqliteStatement words(db, "SELECT run, word, sentence FROM word_misses ORDER BY rowid");
    // Missing from a file that is older and only read: such a file has no repetitions.
    const SqliteStatement spoken(
        db, "SELECT run, id, sentence, coalesce(score, -1) FROM spoken_repetitions ORDER BY id");
    const SqliteStatement spokenMisses(db, "SELECT repetition, word FROM spoken_misses ORDER BY rowid");
    const SqliteStatement nearMisses(db,
                                     "SELECT repetition, word, rule FROM spoken_near_misses ORDER BY rowid");
    // In run order by its index: the back-fill writes dictation's outcomes before follow-reading's.
    const SqliteStatement outcomes(db, "SELECT run, position, sentence, skill, at_ms, grade, evidence"
                                       " FROM review_outcomes ORDER BY run, id");
    bool speedRow = stepOrJudge(speeds), keyRow = stepOrJudge(keys), wordRow = stepOrJudge(words);
    bool spokenRow = stepOrJudge(spoken), missRow = stepOrJudge(spokenMisses),
         nearMissRow = stepOrJudge(nearMisses), outcomeRow = stepOrJudge(outcomes);
    // Moves a detail table up to the run (or the repetition), passing over rows of those that are not there;
    // true while it stands on a row of this one.
    const auto onRun = [this](const SqliteStatement& details, bool& standing, qint64 run) {
        while (standing && sqlite().column_int64(details.get(), 0) < run)
            standing = stepOrJudge(details);
        return standing && sqlite().column_int64(details.get(), 0) == run;
    };
    qint64 previousRun = 0;
    while (stepOrJudge(runs)) {
        // A page past the end of a file cut short reads as rows of nothing, out of order.
        const qint64 run = sqlite().column_int64(runs.get(), 0);
        if (run <= previousRun || !sqlite().column_text(runs.get(), 1)) {
            lastTrouble = HistoryTrouble::Damaged;
            fail(QStringLiteral("the history file is damaged"));
            return;
        }
        previousRun = run;
        PracticeRecord record = runFromRow(runs);
        for (; onRun(speeds, speedRow, run); speedRow = stepOrJudge(speeds))
            record.speedSamples << columnInt(speeds, 1);
        for (; onRun(keys, keyRow, run); keyRow = stepOrJudge(keys))
            record.keyCounts << KeyCount{columnText(keys, 1), columnText(keys, 2), columnInt(keys, 3)};
        for (; onRun(words, wordRow, run); wordRow = stepOrJudge(words))
            record.wordMisses << WordMiss{columnText(words, 1), columnText(words, 2)};
        for (; onRun(spoken, spokenRow, run); spokenRow = stepOrJudge(spoken)) {
            const int score = columnInt(spoken, 3);
            SpokenRepetition repetition{
                columnText(spoken, 2), score < 0 ? std::nullopt : std::optional(score), {}};
            const qint64 id = sqlite().column_int64(spoken.get(), 1);
            for (; onRun(spokenMisses, missRow, id); missRow = stepOrJudge(spokenMisses))
                repetition.missed << columnText(spokenMisses, 1);
            for (; onRun(nearMisses, nearMissRow, id); nearMissRow = stepOrJudge(nearMisses))
                repetition.nearMisses << NearMissHeard{columnText(nearMisses, 1), columnText(nearMisses, 2)};
            record.spoken << repetition;
        }
        for (; onRun(outcomes, outcomeRow, run); outcomeRow = stepOrJudge(outcomes))
            record.outcomes << SentenceOutcome{
                columnInt(outcomes, 1),  columnText(outcomes, 2),
                columnText(outcomes, 3), fromMilliseconds(sqlite().column_int64(outcomes.get(), 4)),
                columnInt(outcomes, 5),  columnText(outcomes, 6)};
        visit(record);
    }
}

QString historyStorePath() {
    return QDir(perUserLessonFolder()).filePath(QStringLiteral("history.sqlite"));
}

HistoryReading readHistory(const QString& filePath) {
    if (!QFileInfo::exists(filePath))
        return {};
    HistoryStore store(filePath, {}, HistoryStore::Access::ReadOnly);
    HistoryReading reading;
    reading.runs = store.readAll();
    reading.trouble = store.trouble();
    return reading;
}

bool appendToHistory(const QString& filePath, const PracticeRecord& record, HistoryTrouble* trouble,
                     StoreStepHook hook) {
    HistoryStore store(filePath, std::move(hook));
    if (store.append(record))
        return true;
    qWarning("Lexorin: a practice run could not be added to the history %s: %s", qPrintable(filePath),
             qPrintable(store.problem()));
    if (trouble)
        *trouble = store.trouble() == HistoryTrouble::None ? HistoryTrouble::Unwritable : store.trouble();
    return false;
}

QString troubleText(HistoryTrouble trouble) {
    switch (trouble) {
    case HistoryTrouble::None:
        break;
    case HistoryTrouble::Damaged:
        return QStringLiteral(
            "学习记录文件已损坏：只能显示其中读得出的练习，新的练习不再记入，以免丢失更多。");
    case HistoryTrouble::Newer:
        return QStringLiteral("学习记录文件来自较新版本的 Lexorin：这里只能查看，新的练习不会记入。");
    case HistoryTrouble::ReadOnly:
        return QStringLiteral("学习记录文件不能写入（只读）：这里只能查看，新的练习不会记入。");
    case HistoryTrouble::Unwritable:
        return QStringLiteral("学习记录写不进去，磁盘可能已满：新的练习不会记入。");
    }
    return {};
}
