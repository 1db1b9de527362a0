#pragma once

#include "content/sqlite_library.h"
#include "history/practice_record.h"
#include "review/review_grades.h"

#include <QTimeZone>

// A run with every kind of detail, told apart by its number; a follow-reading run has repetitions heard
// whole (one word as a near-miss), in part and not at all.
inline PracticeRecord sampleRun(int number, PracticeKind screen = PracticeKind::Typing) {
    PracticeRecord run;
    run.screen = screen;
    run.seriesCode = QStringLiteral("4002");
    run.lesson = number;
    run.started = QDateTime(QDate(2026, 3, 1), QTime(8, 0), QTimeZone::utc()).addSecs(3600 * number);
    run.ended = run.started.addSecs(600);
    run.sentencesDone = 10 + number;
    run.finished = number % 2 == 0;
    run.speedSamples = {100 + number, 120 + number, 110 + number};
    run.finalSpeed = 110 + number;
    run.bestSpeed = 120 + number;
    run.correctKeys = 300 + number;
    run.wrongKeys = number;
    run.score = 80 + number % 20;
    run.replays = number % 4;
    for (char key = 'a'; key <= 'z'; ++key)
        run.keyCounts << KeyCount{QString(QChar(key)), QString(QChar(key)), 10 + number}
                      << KeyCount{QString(QChar(key)), QStringLiteral("x"), number % 3};
    run.wordMisses = {{QStringLiteral("don't"), QStringLiteral("I don't know, 你好.")},
                      {QStringLiteral("dog"), QStringLiteral("The \"dog\", ran.")}};
    if (screen == PracticeKind::FollowReading)
        run.spoken = {{QStringLiteral("I don't know, 你好."),
                       100,
                       {},
                       {{QStringLiteral("don't"), QStringLiteral("t→∅")}}},
                      {QStringLiteral("The \"dog\", ran."), 40 + number % 50, {QStringLiteral("dog")}},
                      {QStringLiteral("The \"dog\", ran."),
                       std::nullopt,
                       {QStringLiteral("The"), QStringLiteral("dog"), QStringLiteral("ran")}}};
    return run;
}

// A file as schema version 6 left it, made from a newer one: the blocks a day long, the dictation scores and
// the review items due per day dropped.
inline const char* const backToVersionSix =
    "DROP TABLE practice_days; DROP TABLE typing_days; DROP TABLE dictation_scores;"
    " DROP TABLE review_due_days; PRAGMA user_version = 6;";

// A file as schema version 5 left it, made from a newer one: the near-misses and sentences heard dropped too.
inline const char* const backToVersionFive =
    "DROP TABLE spoken_near_misses; DROP TABLE follow_heard; DROP TABLE near_miss_kinds;"
    " DROP TABLE practice_days; DROP TABLE typing_days; DROP TABLE dictation_scores;"
    " DROP TABLE review_due_days; PRAGMA user_version = 5;";

// A file as schema version 4 left it, made from a newer one: the review's tables dropped too.
inline const char* const backToVersionFour =
    "DROP TABLE spoken_near_misses; DROP TABLE follow_heard; DROP TABLE near_miss_kinds;"
    " DROP TABLE review_items; DROP TABLE review_outcomes;"
    " DROP TABLE practice_days; DROP TABLE typing_days; DROP TABLE dictation_scores;"
    " DROP TABLE review_due_days; PRAGMA user_version = 4;";

// A file as schema version 3 left it, made from a newer one: the tables versions 4 to 7 added dropped.
inline const char* const backToVersionThree =
    "DROP TABLE spoken_near_misses; DROP TABLE follow_heard; DROP TABLE near_miss_kinds;"
    " DROP TABLE review_items; DROP TABLE review_outcomes; DROP TABLE spoken_misses; DROP TABLE "
    "spoken_repetitions; DROP TABLE spoken_missed_words;"
    " DROP TABLE follow_scores; DROP TABLE follow_lessons;"
    " DROP TABLE practice_days; DROP TABLE typing_days; DROP TABLE dictation_scores;"
    " DROP TABLE review_due_days; PRAGMA user_version = 3;";

// The runs as a program of schema version 3 or older stored them: without repetitions.
inline QList<PracticeRecord> withoutSpoken(QList<PracticeRecord> runs) {
    for (PracticeRecord& run : runs)
        run.spoken.clear();
    return runs;
}

// The runs as a program of schema version 5 or older stored them: without near-misses.
inline QList<PracticeRecord> withoutNearMisses(QList<PracticeRecord> runs) {
    for (PracticeRecord& run : runs)
        for (SpokenRepetition& repetition : run.spoken)
            repetition.nearMisses.clear();
    return runs;
}

// The runs as bringing an older history up to date leaves them: each dictation and follow-reading run with
// the outcomes its missed words and scored repetitions give.
inline QList<PracticeRecord> withOlderOutcomes(QList<PracticeRecord> runs) {
    for (PracticeRecord& run : runs)
        run.outcomes = outcomesOfOlderRun(run);
    return runs;
}

// The first column of the first row a query on the file gives, as a number; -1 when it gives none.
inline int queryNumber(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite().open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite().prepare_v2(db, sql, -1, &statement, nullptr);
    const int number = sqlite().step(statement) == SQLITE_ROW ? sqlite().column_int(statement, 0) : -1;
    sqlite().finalize(statement);
    sqlite().close(db);
    return number;
}

inline int storedVersion(const QString& file) {
    return queryNumber(file, "PRAGMA user_version");
}

// Runs SQL on a history file of the test's own making.
inline bool executeSql(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite().open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const bool done = sqlite().exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite().close(db);
    return done;
}

// The file as the program wrote it before it kept the figures: version 3 only added their tables and an
// index.
inline bool makeVersionTwo(const QString& file) {
    return executeSql(file, backToVersionThree) &&
           executeSql(file, "DROP TABLE practice_quarters; DROP TABLE key_errors; DROP TABLE missed_words;"
                            " DROP TABLE typing_points; DROP TABLE dictation_lessons;"
                            " DROP INDEX runs_scored_dictation; PRAGMA user_version = 2;");
}
