#include "record_figures.h"

#include "content/sqlite_statement.h"
#include "figure_tables.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

QDateTime fromMilliseconds(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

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

    // A file without the tables gets them for this connection, filled as far as it can be read.
    void provideTables() {
        if (!FigureTables::present(db) && FigureTables::create(db, true))
            FigureTables::fill(db, &damaged);
    }

    void readDays(RecordFigures& figures) {
        // SQLite's local time is the C library's, as QDateTime's is.
        const SqliteStatement days(db, "SELECT date(quarter * 900, 'unixepoch', 'localtime'), sum(seconds),"
                                       " sum(runs) FROM practice_quarters GROUP BY 1");
        while (next(days)) {
            const QDate day = QDate::fromString(text(days, 0), Qt::ISODate);
            figures.minutesPerDay.insert(day, int((sqlite().column_int64(days.get(), 1) + 30) / 60));
            figures.runs += sqlite().column_int(days.get(), 2);
        }
    }

    void readTyping(TypingSpeeds& typing) {
        const SqliteStatement extent(db,
                                     "SELECT count(*), min(started_ms), max(started_ms) FROM typing_points");
        if (!next(extent) || sqlite().column_int(extent.get(), 0) == 0)
            return;
        const int count = sqlite().column_int(extent.get(), 0);
        typing.first = fromMilliseconds(sqlite().column_int64(extent.get(), 1));
        typing.last = fromMilliseconds(sqlite().column_int64(extent.get(), 2));
        // A record with more runs than the chart has points is charted in stretches of runs, as even as
        // whole runs allow, each point their mean.
        const SqliteStatement points(db,
                                     "SELECT speed, accuracy FROM typing_points ORDER BY started_ms, run");
        TypingPoint sum;
        int inStretch = 0;
        const auto endStretch = [&] {
            if (inStretch > 0)
                typing.points << TypingPoint{sum.speed / inStretch, sum.accuracy / inStretch};
            sum = {};
            inStretch = 0;
        };
        for (qint64 index = 0; next(points); ++index) {
            if (index * chartPointLimit / count != (index - 1) * chartPointLimit / count)
                endStretch();
            sum.speed += sqlite().column_double(points.get(), 0);
            sum.accuracy += sqlite().column_double(points.get(), 1);
            ++inStretch;
        }
        endStretch();
    }

    void readDictation(DictationScores& dictation) {
        const SqliteStatement extent(
            db, "SELECT min(first_ms), max(last_ms), count(DISTINCT series) FROM dictation_lessons");
        if (!next(extent) || sqlite().column_int(extent.get(), 2) == 0)
            return;
        const qint64 first = sqlite().column_int64(extent.get(), 0);
        const qint64 last = sqlite().column_int64(extent.get(), 1);
        dictation.first = fromMilliseconds(first);
        dictation.last = fromMilliseconds(last);
        dictation.severalSeries = sqlite().column_int(extent.get(), 2) > 1;
        const SqliteStatement lessons(db, "SELECT series, lesson, runs FROM dictation_lessons"
                                          " ORDER BY last_ms DESC, series, lesson LIMIT ?1");
        sqlite().bind_int(lessons.get(), 1, DictationScores::lessonLimit);
        while (next(lessons)) {
            LessonScores lesson{text(lessons, 0), sqlite().column_int(lessons.get(), 1), {}};
            readScores(lesson, sqlite().column_int(lessons.get(), 2), first, last);
            dictation.lessons << lesson;
        }
    }

    void readKeys(QMap<QString, KeyErrorRate>& rates) {
        const SqliteStatement keys(db, "SELECT expected, presses, wrong FROM key_errors");
        while (next(keys))
            rates.insert(text(keys, 0), KeyErrorRate{sqlite().column_int(keys.get(), 1),
                                                     sqlite().column_int(keys.get(), 2)});
    }

    void readWords(QList<MissedWord>& words) {
        const SqliteStatement missed(db, "SELECT word, misses, sentence FROM missed_words");
        while (next(missed))
            words << MissedWord{text(missed, 0), sqlite().column_int(missed.get(), 1), text(missed, 2)};
        std::sort(words.begin(), words.end(), [](const MissedWord& a, const MissedWord& b) {
            return a.count != b.count ? a.count > b.count : a.word < b.word;
        });
    }

private:
    // A lesson with more runs than the chart has points is charted in stretches of the chart's time.
    void readScores(LessonScores& lesson, int runs, qint64 first, qint64 last) {
        const SqliteStatement scores(
            db, runs <= chartPointLimit
                    ? "SELECT started_ms, score FROM runs WHERE screen = 'dictation' AND finished"
                      " AND series = ?1 AND lesson = ?2 ORDER BY started_ms, id"
                    : "SELECT avg(started_ms), avg(score) FROM runs WHERE screen = 'dictation' AND finished"
                      " AND series = ?1 AND lesson = ?2 GROUP BY (started_ms - ?3) * ?4 / ?5 ORDER BY 1");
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
    reader.readDictation(figures.dictation);
    reader.readKeys(figures.keyErrorRates);
    reader.readWords(figures.missedWords);
    sqlite().exec(store.connection(), "ROLLBACK", nullptr, nullptr, nullptr);
    if (reader.damaged)
        figures.trouble = HistoryTrouble::Damaged;
    return figures;
}
