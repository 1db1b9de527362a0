#include "record_figures.h"

#include "content/sqlite_statement.h"
#include "figure_tables.h"
#include "local_offsets.h"
#include "review/review_due_days.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr qint64 quarterMs = 15 * 60 * 1000;
constexpr qint64 dayMs = 24 * 60 * 60 * 1000;

// The local day of a moment.
class LocalDays {
public:
    QDate dayOf(qint64 ms) {
        return QDate::fromJulianDay(unixEpochJulianDay + floorDays(ms + offsets.offsetAt(ms)));
    }
    qint64 offsetAt(qint64 ms) { return offsets.offsetAt(ms); }

private:
    static constexpr qint64 unixEpochJulianDay = 2440588;

    LocalOffsets offsets;
};

QDateTime fromMilliseconds(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

// The typing points of one stretch after another, summed as whole numbers; each stretch's point is their
// mean, made when the next stretch begins.
class StretchSums {
public:
    explicit StretchSums(QList<TypingPoint>& points) : points(points) {}

    void add(qint64 stretch, qint64 runs, qint64 speed, qint64 accuracy) {
        if (stretch != current)
            close();
        current = stretch;
        sum.runs += runs;
        sum.speed += speed;
        sum.accuracy += accuracy;
    }

    void close() {
        if (sum.runs > 0)
            points << TypingPoint{double(sum.speed) / double(sum.runs),
                                  double(sum.accuracy) / double(sum.runs)};
        sum = {};
    }

private:
    struct Sum {
        qint64 runs = 0;
        qint64 speed = 0;
        qint64 accuracy = 0;
    };

    QList<TypingPoint>& points;
    qint64 current = -1;
    Sum sum;
};

// Where the scores of one kind of run are read: the extent and lessons from the lesson table, a lesson's
// scores one a run or, for a lesson of more runs than a chart has points, in stretches of the chart's time.
struct ScoreSource {
    const char* extent;
    const char* lessons;
    const char* runScores;
    const char* stretchScores;
    const char* latestHeard = nullptr;
};

const ScoreSource dictationScores{
    "SELECT min(first_ms), max(last_ms), count(DISTINCT series) FROM dictation_lessons",
    "SELECT series, lesson, runs FROM dictation_lessons ORDER BY last_ms DESC, series, lesson LIMIT ?1",
    "SELECT started_ms, score FROM dictation_scores WHERE series = ?1 AND lesson = ?2 ORDER BY started_ms, "
    "run",
    "SELECT avg(started_ms), avg(score) FROM dictation_scores WHERE series = ?1 AND lesson = ?2"
    " GROUP BY (started_ms - ?3) * ?4 / ?5 ORDER BY 1"};

const ScoreSource followReadingScores{
    "SELECT min(first_ms), max(last_ms), count(DISTINCT series) FROM follow_lessons",
    "SELECT series, lesson, runs FROM follow_lessons ORDER BY last_ms DESC, series, lesson LIMIT ?1",
    "SELECT started_ms, score FROM follow_scores WHERE series = ?1 AND lesson = ?2 ORDER BY started_ms, run",
    "SELECT avg(started_ms), avg(score) FROM follow_scores WHERE series = ?1 AND lesson = ?2"
    " GROUP BY (started_ms - ?3) * ?4 / ?5 ORDER BY 1",
    "SELECT heard, practised FROM follow_scores JOIN follow_heard USING(run) WHERE series = ?1 AND lesson = "
    "?2"
    " ORDER BY started_ms DESC, run DESC LIMIT 1"};

int stopWhenCancelled(void* cancelled) {
    return static_cast<const std::atomic_bool*>(cancelled)->load() ? 1 : 0;
}

// The queries of one reading over one connection, which SQLite leaves at its next steps once the reading is
// cancelled.
class FigureReader {
public:
    FigureReader(sqlite3* db, const std::atomic_bool& cancelled) : db(db), cancelled(cancelled) {
        sqlite().progress_handler(db, 1000, &stopWhenCancelled, const_cast<std::atomic_bool*>(&cancelled));
    }
    ~FigureReader() { sqlite().progress_handler(db, 0, nullptr, nullptr); }
    FigureReader(const FigureReader&) = delete;
    FigureReader& operator=(const FigureReader&) = delete;

    bool damaged = false;

    // A file without the tables gets them for this connection, filled as far as it can be read; one without
    // the follow-reading tables has no repetitions, and gets them empty.
    void provideTables() {
        if (!FigureTables::present(db) && FigureTables::create(db, true))
            FigureTables::fill(db, &damaged);
        if (!FigureTables::spokenPresent(db))
            FigureTables::createSpoken(db, true);
        if (!FigureTables::heardPresent(db) && FigureTables::createHeard(db, true))
            FigureTables::fillHeard(db);
        if (!FigureTables::blocksPresent(db) && FigureTables::createBlocks(db, true))
            FigureTables::fillBlocks(db);
        if (!ReviewDueDays::present(db) && ReviewDueDays::create(db, true))
            ReviewDueDays::fill(db);
    }

    // A UTC day's practice goes whole to the learner's day of its first quarter unless their midnight or a
    // change of their clock falls between its first quarter and its last: only then are its quarters read.
    void readDays(RecordFigures& figures) {
        const SqliteStatement blocks(
            db, "SELECT runs, seconds, first_quarter, last_quarter FROM practice_days ORDER BY day");
        const SqliteStatement quarters(
            db, "SELECT quarter, seconds FROM practice_quarters WHERE quarter BETWEEN ?1 AND ?2");
        QMap<QDate, qint64> seconds;
        LocalDays days;
        while (next(blocks)) {
            figures.runs += sqlite().column_int(blocks.get(), 0);
            const qint64 first = sqlite().column_int64(blocks.get(), 2) * quarterMs;
            const qint64 last = sqlite().column_int64(blocks.get(), 3) * quarterMs;
            const QDate day = days.dayOf(first);
            if (day == days.dayOf(last) && days.offsetAt(first) == days.offsetAt(last)) {
                seconds[day] += sqlite().column_int64(blocks.get(), 1);
                continue;
            }
            sqlite().bind_int64(quarters.get(), 1, first / quarterMs);
            sqlite().bind_int64(quarters.get(), 2, last / quarterMs);
            while (next(quarters))
                seconds[days.dayOf(sqlite().column_int64(quarters.get(), 0) * quarterMs)] +=
                    sqlite().column_int64(quarters.get(), 1);
            sqlite().reset(quarters.get());
        }
        for (auto day = seconds.cbegin(); day != seconds.cend(); ++day)
            figures.minutesPerDay.insert(day.key(), int((day.value() + 30) / 60));
    }

    // A record with more runs than the chart has points is charted in stretches of runs, as even as whole
    // runs allow, each point their mean. A day's block that lies within one stretch is added whole; of a day
    // that stretches begin in, the runs before its last stretch are read one by one.
    void readTyping(TypingSpeeds& typing) {
        struct Block {
            qint64 day;
            qint64 runs;
            qint64 speed;
            qint64 accuracy;
        };
        std::vector<Block> blocks;
        qint64 count = 0;
        const SqliteStatement days(db, "SELECT day, runs, speed, accuracy FROM typing_days ORDER BY day");
        while (next(days)) {
            const auto column = [&](int index) { return sqlite().column_int64(days.get(), index); };
            blocks.push_back({column(0), column(1), column(2), column(3)});
            count += blocks.back().runs;
        }
        if (count == 0)
            return;
        // Each alone, so that SQLite finds it at an end of the table's key.
        typing.first = fromMilliseconds(number("SELECT min(started_ms) FROM typing_points"));
        typing.last = fromMilliseconds(number("SELECT max(started_ms) FROM typing_points"));
        const SqliteStatement runs(db,
                                   "SELECT speed, accuracy FROM typing_points"
                                   " WHERE started_ms >= ?1 AND started_ms < ?2 ORDER BY started_ms, run");
        StretchSums stretch(typing.points);
        qint64 index = 0;
        for (const Block& block : blocks) {
            if (stretchOf(index, count) == stretchOf(index + block.runs - 1, count)) {
                stretch.add(stretchOf(index, count), block.runs, block.speed, block.accuracy);
                index += block.runs;
                continue;
            }
            // The runs before the day's last stretch begins are read; the rest of the day is its block less
            // them.
            const qint64 lastStretch = stretchOf(index + block.runs - 1, count);
            const qint64 lastBegins = (lastStretch * count + chartPointLimit - 1) / chartPointLimit;
            Block read{block.day, 0, 0, 0};
            sqlite().bind_int64(runs.get(), 1, block.day * dayMs);
            sqlite().bind_int64(runs.get(), 2, (block.day + 1) * dayMs);
            for (; index + read.runs < lastBegins && next(runs); ++read.runs) {
                const qint64 speed = sqlite().column_int64(runs.get(), 0);
                const qint64 accuracy = sqlite().column_int64(runs.get(), 1);
                stretch.add(stretchOf(index + read.runs, count), 1, speed, accuracy);
                read.speed += speed;
                read.accuracy += accuracy;
            }
            sqlite().reset(runs.get());
            stretch.add(lastStretch, block.runs - read.runs, block.speed - read.speed,
                        block.accuracy - read.accuracy);
            index += block.runs;
        }
        stretch.close();
    }

    void readScores(const ScoreSource& source, ScoresByLesson& scores) {
        const SqliteStatement extent(db, source.extent);
        if (!next(extent) || sqlite().column_int(extent.get(), 2) == 0)
            return;
        const qint64 first = sqlite().column_int64(extent.get(), 0);
        const qint64 last = sqlite().column_int64(extent.get(), 1);
        scores.first = fromMilliseconds(first);
        scores.last = fromMilliseconds(last);
        scores.severalSeries = sqlite().column_int(extent.get(), 2) > 1;
        const SqliteStatement lessons(db, source.lessons);
        sqlite().bind_int(lessons.get(), 1, ScoresByLesson::lessonLimit);
        while (next(lessons)) {
            LessonScores lesson{text(lessons, 0), sqlite().column_int(lessons.get(), 1), {}};
            readLessonScores(source, lesson, sqlite().column_int(lessons.get(), 2), first, last);
            if (source.latestHeard)
                readLatestHeard(source, lesson);
            scores.lessons << lesson;
        }
    }

    void readKeys(QMap<QString, KeyErrorRate>& rates) {
        const SqliteStatement keys(db, "SELECT expected, presses, wrong FROM key_errors");
        while (next(keys))
            rates.insert(text(keys, 0), KeyErrorRate{sqlite().column_int(keys.get(), 1),
                                                     sqlite().column_int(keys.get(), 2)});
    }

    // From missed_words or spoken_missed_words.
    void readWords(const char* query, QList<MissedWord>& words) {
        const SqliteStatement missed(db, query);
        while (next(missed))
            words << MissedWord{text(missed, 0), sqlite().column_int(missed.get(), 1), text(missed, 2)};
        std::sort(words.begin(), words.end(), [](const MissedWord& a, const MissedWord& b) {
            return a.count != b.count ? a.count > b.count : a.word < b.word;
        });
    }

    void readNearMisses(QList<NearMissKind>& kinds) {
        const SqliteStatement rows(db, "SELECT rule, misses, word FROM near_miss_kinds"
                                       " ORDER BY misses DESC, rule");
        while (next(rows))
            kinds << NearMissKind{text(rows, 0), sqlite().column_int(rows.get(), 1), text(rows, 2)};
    }

private:
    // The chart's stretch of the run at `index` of `count`.
    static qint64 stretchOf(qint64 index, qint64 count) { return index * chartPointLimit / count; }

    // The one number a query gives.
    qint64 number(const char* sql) {
        const SqliteStatement row(db, sql);
        return next(row) ? sqlite().column_int64(row.get(), 0) : 0;
    }

    void readLatestHeard(const ScoreSource& source, LessonScores& lesson) {
        const SqliteStatement latest(db, source.latestHeard);
        const QByteArray series = lesson.seriesCode.toUtf8();
        sqlite().bind_text(latest.get(), 1, series.constData(), int(series.size()), SQLITE_TRANSIENT);
        sqlite().bind_int(latest.get(), 2, lesson.lesson);
        if (next(latest)) {
            lesson.heard = sqlite().column_int(latest.get(), 0);
            lesson.practised = sqlite().column_int(latest.get(), 1);
        }
    }

    // A lesson with more runs than the chart has points is charted in stretches of the chart's time.
    void readLessonScores(const ScoreSource& source, LessonScores& lesson, int runs, qint64 first,
                          qint64 last) {
        const SqliteStatement scores(db, runs <= chartPointLimit ? source.runScores : source.stretchScores);
        const QByteArray series = lesson.seriesCode.toUtf8();
        sqlite().bind_text(scores.get(), 1, series.constData(), int(series.size()), SQLITE_TRANSIENT);
        sqlite().bind_int(scores.get(), 2, lesson.lesson);
        sqlite().bind_int64(scores.get(), 3, first);
        sqlite().bind_int(scores.get(), 4, chartPointLimit);
        sqlite().bind_int64(scores.get(), 5, last - first + 1);
        while (next(scores))
            lesson.points << ScorePoint{
                fromMilliseconds(std::llround(sqlite().column_double(scores.get(), 0))),
                sqlite().column_double(scores.get(), 1)};
    }

    // True while there is a row. A step that fails on a statement that could be made meets damage; one that
    // the cancelling stopped does not.
    bool next(const SqliteStatement& statement) {
        const int result = statement.step();
        if (result == SQLITE_ROW)
            return true;
        if (result != SQLITE_DONE && statement.isValid() && !cancelled)
            damaged = true;
        return false;
    }

    static QString text(const SqliteStatement& statement, int column) {
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite().column_text(statement.get(), column)));
    }

    sqlite3* db;
    const std::atomic_bool& cancelled;
};

} // namespace

RecordFigures readRecordFigures(const QString& filePath, const std::atomic_bool& cancelled) {
    RecordFigures figures;
    if (!QFileInfo::exists(filePath))
        return figures;
    HistoryStore store(filePath, {}, HistoryStore::Access::ReadOnly);
    figures.trouble = store.trouble();
    if (!store.isOpen())
        return figures;
    // One snapshot of the file for every query; once cancelled, each ends at its first steps.
    FigureReader reader(store.connection(), cancelled);
    sqlite().exec(store.connection(), "BEGIN", nullptr, nullptr, nullptr);
    reader.provideTables();
    reader.readDays(figures);
    reader.readTyping(figures.typing);
    reader.readScores(dictationScores, figures.dictation);
    reader.readScores(followReadingScores, figures.followReading);
    reader.readKeys(figures.keyErrorRates);
    reader.readWords("SELECT word, misses, sentence FROM missed_words", figures.missedWords);
    reader.readWords("SELECT word, misses, sentence FROM spoken_missed_words", figures.spokenMissedWords);
    reader.readNearMisses(figures.nearMissKinds);
    if (!cancelled)
        figures.review = readReviewFigures(store.connection());
    sqlite().exec(store.connection(), "ROLLBACK", nullptr, nullptr, nullptr);
    if (reader.damaged)
        figures.trouble = HistoryTrouble::Damaged;
    return figures;
}
