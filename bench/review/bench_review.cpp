// Review over large histories, made here in a temporary folder:
//
//   bench_review choose ITEMS   makes ITEMS review items, most of them due, and prints the time to choose
//                               today's set of 20 ("choose-set-ms", the best and the median of 15) and to
//                               count the items due ("due-count-ms")
//   bench_review backfill RUNS  makes a history as the previous schema left it, with RUNS runs (a third each
//                               dictation with two missed words, follow-reading with three scored
//                               repetitions, typing), brings it up to date as the upgrade thread does and
//                               prints the time ("backfill-ms") and the most memory it took above the program
//                               ("backfill-peak-mib")

#include "content/sqlite_statement.h"
#include "history/history_store.h"
#include "review/review_queue.h"
#include "review/review_tables.h"
#include "support/process_status.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

bool execute(sqlite3* db, const char* sql) {
    return sqlite().exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

const qint64 today = QDate(2026, 6, 1).toJulianDay();

// Items spread over the last 400 days with stabilities from 0.2 to 300 days: about half are due.
bool makeItems(sqlite3* db, int count) {
    if (!execute(db, "BEGIN"))
        return false;
    const SqliteStatement insert(
        db,
        "INSERT INTO review_items(series, lesson, text_hash, skill, position, sentence, in_review, retired,"
        " graded, stability, difficulty, last_day, reviews, lapses)"
        " VALUES('4001', ?1 / 40 + 1, printf('%016x', ?1), 'listen', ?1 % 40 + 1, 'A sentence.', 1, 0, 1, ?2,"
        " 5.0, ?3, 3, 1)");
    for (int n = 0; n < count; ++n) {
        sqlite().bind_int(insert.get(), 1, n);
        sqlite().bind_double(insert.get(), 2, 0.2 + double((n * 7919) % 3000) / 10.0);
        sqlite().bind_int64(insert.get(), 3, today - (n * 104729) % 400);
        if (insert.step() != SQLITE_DONE)
            return false;
        sqlite().reset(insert.get());
    }
    return execute(db, "COMMIT");
}

int choose(int count) {
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("history.sqlite")));
    if (!store.isOpen() || !makeItems(store.connection(), count))
        return 1;
    const MemoryModel model;
    std::vector<double> choosing, counting;
    qsizetype chosen = 0;
    int due = 0;
    for (int round = 0; round < 15; ++round) {
        QElapsedTimer timer;
        timer.start();
        chosen = dueItems(store.connection(), today, model, 20).size();
        choosing.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        due = dueCount(store.connection(), today, model);
        counting.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::ranges::sort(choosing);
    std::ranges::sort(counting);
    std::printf("items %d due %d chosen %lld\n", count, due, qlonglong(chosen));
    std::printf("choose-set-ms best %.2f median %.2f\n", choosing.front(), choosing[choosing.size() / 2]);
    std::printf("due-count-ms best %.2f median %.2f\n", counting.front(), counting[counting.size() / 2]);
    return chosen == 20 ? 0 : 1;
}

// A history of schema version 4 (before review), written with SQL in one transaction: quicker than a million
// appends.
bool makeOlderHistory(const QString& file, int runs) {
    {
        HistoryStore store(file);
        if (!store.isOpen())
            return false;
    }
    sqlite3* db = nullptr;
    sqlite().open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    bool made =
        execute(db, "DROP TABLE spoken_near_misses; DROP TABLE follow_heard; DROP TABLE near_miss_kinds;"
                    " DROP TABLE review_items; DROP TABLE review_outcomes; DROP TABLE practice_days;"
                    " DROP TABLE typing_days; DROP TABLE dictation_scores; DROP TABLE review_due_days;"
                    " PRAGMA user_version = 4;"
                    " BEGIN");
    {
        const SqliteStatement run(
            db, "INSERT INTO runs(id, screen, series, lesson, started_ms, ended_ms, sentences,"
                " finished, final_speed, best_speed, correct_keys, wrong_keys, score, replays,"
                " read_count, follow_count) VALUES(?1, ?2, '4001', ?1 % 60 + 1,"
                " 1767225600000 + ?1 * 600000, 1767225900000 + ?1 * 600000,"
                " 10, 1, 0, 0, 0, 0, 0, 0, 0, 0)");
        const SqliteStatement miss(
            db, "INSERT INTO word_misses(run, position, word, sentence)"
                " VALUES(?1, ?2, 'word', printf('Sentence %d of the lesson.', ?1 % 7 + ?2))");
        const SqliteStatement spoken(db,
                                     "INSERT INTO spoken_repetitions(run, position, sentence, score)"
                                     " VALUES(?1, ?2, printf('Sentence %d of the lesson.', ?2), ?1 % 100)");
        const std::array<const char*, 3> screens{"dictation", "follow-reading", "typing"};
        for (int n = 1; made && n <= runs; ++n) {
            const char* screen = screens.at(std::size_t(n % 3));
            sqlite().bind_int(run.get(), 1, n);
            sqlite().bind_text(run.get(), 2, screen, -1, SQLITE_STATIC);
            made = run.step() == SQLITE_DONE;
            sqlite().reset(run.get());
            const SqliteStatement& detail = n % 3 == 0 ? miss : spoken;
            for (int position = 0; made && n % 3 != 2 && position < (n % 3 == 0 ? 2 : 3); ++position) {
                sqlite().bind_int(detail.get(), 1, n);
                sqlite().bind_int(detail.get(), 2, position);
                made = detail.step() == SQLITE_DONE;
                sqlite().reset(detail.get());
            }
        }
    }
    made = made && execute(db, "COMMIT");
    sqlite().close(db);
    return made;
}

int backFill(int runs) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    if (!makeOlderHistory(file, runs))
        return 1;
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
    clearRefs.close();
    const qint64 before = statusKiB("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    const HistoryStore store(file);
    const qint64 ms = timer.elapsed();
    const qint64 peak = statusKiB("VmHWM:");
    std::printf("runs %d backfill-ms %lld backfill-peak-mib %.1f%s\n", runs, ms,
                double(peak - before) / 1024.0, store.isOpen() ? "" : " (failed)");
    return store.isOpen() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int size = arguments.value(2).toInt();
    if (arguments.value(1) == QLatin1String("choose") && size > 0)
        return choose(size);
    if (arguments.value(1) == QLatin1String("backfill") && size > 0)
        return backFill(size);
    std::fprintf(stderr, "usage: bench_review choose ITEMS | backfill RUNS\n");
    return 2;
}
