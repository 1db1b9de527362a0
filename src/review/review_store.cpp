/*
 * Reads and writes the review part of the history file for the review screen. Settings give the
 * memory model and the set size. Due counts and due items are read through a read-only snapshot
 * that answers nothing when there is no file. A single outcome is written in an immediate
 * transaction of its own and its item read back before commit. addRecordedSentence first reads the
 * series and lesson of the latest run that recorded the sentence, then writes through
 * storeReviewOutcome, so it opens the file twice.
 */
#include "review_store.h"

#include "content/sqlite_statement.h"
#include "review_grades.h"
#include "review_tables.h"
#include "sentence_key.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace {

// Used when the setting is empty, unreadable or below 1.
constexpr int defaultSetSize = 20;

// Reads within one snapshot of the file; nothing when there is no history yet.
template <typename Read> auto readHistoryFile(const QString& historyFile, Read read) {
    using Answer = decltype(read(nullptr));
    // Answer{} is the value-initialised result of `read`: 0 for a count, an empty list, or no
    // value for an optional.
    if (!QFileInfo::exists(historyFile))
        return Answer{};
    HistoryStore store(historyFile, {}, HistoryStore::Access::ReadOnly);
    return store.isOpen() ? read(store.connection()) : Answer{};
}

// True only on SQLITE_OK; on failure the message stays on the connection for errmsg.
bool execute(sqlite3* db, const char* sql) {
    return sqlite().exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<ReviewItem> readItem(sqlite3* db, const QString& series, int lesson, const QString& hash,
                                   const QString& skill) {
    const SqliteStatement select(db, "SELECT in_review, retired, graded, stability, difficulty, last_day,"
                                     " reviews, lapses FROM review_items"
                                     " WHERE series = ? AND lesson = ? AND text_hash = ? AND skill = ?");
    if (!select.isValid())
        return std::nullopt;
    const QByteArray seriesText = series.toUtf8(), hashText = hash.toUtf8(), skillText = skill.toUtf8();
    sqlite().bind_text(select.get(), 1, seriesText.constData(), -1, SQLITE_TRANSIENT);
    sqlite().bind_int(select.get(), 2, lesson);
    sqlite().bind_text(select.get(), 3, hashText.constData(), -1, SQLITE_TRANSIENT);
    sqlite().bind_text(select.get(), 4, skillText.constData(), -1, SQLITE_TRANSIENT);
    // Only a statement that failed to prepare gives no value; an item with no row gives a default
    // ReviewItem, so the caller can tell "not kept" from "not read".
    return select.step() == SQLITE_ROW ? ReviewTables::itemFromRow(select.get()) : ReviewItem{};
}

} // namespace

MemoryModel reviewModel(const SettingsStore& settings) {
    const QString retention = settings.getSetting(Sections::reviewRetention, singleKey);
    const double chosen = numberFromText(retention);
    // A setting that is empty, not a number, zero, negative or NaN (the negated test catches NaN)
    // falls back to the default, e.g. "0.85" gives 0.85 but "0" or "abc" gives the default.
    return MemoryModel(retention.isEmpty() || !(chosen > 0) ? MemoryModel::defaultRetention : chosen);
}

int reviewSetSize(const SettingsStore& settings) {
    const double chosen = numberFromText(settings.getSetting(Sections::reviewSetSize, singleKey));
    // The value is capped at 1000 and truncated, e.g. "12.7" gives 12, "5000" gives 1000, "0.5" or
    // an empty setting gives 20.
    return chosen >= 1 ? int(std::min(chosen, 1000.0)) : defaultSetSize;
}

int readDueCount(const QString& historyFile, const QDate& today, const MemoryModel& model) {
    return readHistoryFile(historyFile,
                           [&](sqlite3* db) { return dueCount(db, today.toJulianDay(), model); });
}

QList<DueItem> readDueItems(const QString& historyFile, const QDate& today, const MemoryModel& model,
                            int limit) {
    return readHistoryFile(historyFile,
                           [&](sqlite3* db) { return dueItems(db, today.toJulianDay(), model, limit); });
}

std::optional<ReviewItem> storeReviewOutcome(const QString& historyFile, const QString& series, int lesson,
                                             const SentenceOutcome& outcome, HistoryTrouble* trouble) {
    HistoryStore store(historyFile);
    sqlite3* db = store.connection();
    std::optional<ReviewItem> after;
    // BEGIN IMMEDIATE takes the write lock before anything is read, so the item read back reflects
    // this outcome and no other writer's; a null connection skips straight to the report.
    if (db && execute(db, "BEGIN IMMEDIATE")) {
        // Run 0 marks an outcome given outside a practice run.
        if (ReviewTables::addOutcomes(db, 0, series, lesson, {outcome}))
            after = readItem(db, series, lesson, sentenceHash(outcome.sentence), outcome.skill);
        // A failed read-back or commit rolls everything back and clears `after`, so a returned
        // item always means the outcome is in the file.
        if (!after || !execute(db, "COMMIT")) {
            execute(db, "ROLLBACK");
            after.reset();
        }
    }
    if (!after) {
        // The store's own problem is preferred; otherwise SQLite's last message on the connection,
        // or nothing when there is no connection.
        std::fprintf(stderr, "lexorin: review outcome not stored in %s: %s\n", qPrintable(historyFile),
                     qPrintable(store.problem().isEmpty() ? QString::fromUtf8(db ? sqlite().errmsg(db) : "")
                                                          : store.problem()));
        if (trouble)
            *trouble = store.trouble() == HistoryTrouble::None ? HistoryTrouble::Unwritable : store.trouble();
    }
    return after;
}

bool addRecordedSentence(const QString& historyFile, const QString& sentence, const QString& skill,
                         const QDateTime& at, HistoryTrouble* trouble) {
    // The sentence is matched by its exact text, in the table of the skill: spoken repetitions for
    // speaking, word misses for anything else; the highest run id is taken as the latest run.
    const auto lastRun = [&](sqlite3* db) {
        const SqliteStatement query(
            db, skill == speakingSkill ? "SELECT r.series, r.lesson FROM spoken_repetitions s JOIN runs r"
                                         " ON r.id = s.run WHERE s.sentence = ? ORDER BY s.run DESC LIMIT 1"
                                       : "SELECT r.series, r.lesson FROM word_misses w JOIN runs r"
                                         " ON r.id = w.run WHERE w.sentence = ? ORDER BY w.run DESC LIMIT 1");
        const QByteArray text = sentence.toUtf8();
        sqlite().bind_text(query.get(), 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        std::optional<std::pair<QString, int>> found;
        // No row leaves `found` empty, so no outcome is stored.
        if (query.step() == SQLITE_ROW)
            found = std::pair{
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite().column_text(query.get(), 0))),
                sqlite().column_int(query.get(), 1)};
        return found;
    };
    const std::optional<std::pair<QString, int>> run = readHistoryFile(historyFile, lastRun);
    // The place in the lesson is found by the text when the item is practised.
    return run &&
           storeReviewOutcome(historyFile, run->first, run->second,
                              {0, sentence, skill, at.toUTC(), addedByHand, QStringLiteral("added by hand")},
                              trouble);
}
