/*
 * Streams every review item as JSON. One ordered query walks review_items; for each row a second
 * prepared query over review_outcomes, bound to that row's four key columns, gathers its attempts.
 * The stored state is rebuilt into a ReviewItem so dueDay can give the due date from the default
 * model. The first false from write ends the walk.
 */
#include "review_export.h"

#include "content/sqlite_statement.h"
#include "memory_model.h"
#include "review_item.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace {

QString columnText(const SqliteStatement& statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite().column_text(statement.get(), column)));
}

int columnInt(const SqliteStatement& statement, int column) {
    return sqlite().column_int(statement.get(), column);
}

// Times are written in UTC with milliseconds.
QString timeText(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

} // namespace

bool writeReviewItems(sqlite3* db, const std::function<bool(const QJsonObject& item)>& write) {
    const SqliteStatement items(db, "SELECT series, lesson, text_hash, skill, position, sentence, in_review,"
                                    " retired, graded, stability, difficulty, last_day, reviews, lapses"
                                    " FROM review_items ORDER BY series, lesson, position, skill");
    const SqliteStatement outcomes(db, "SELECT at_ms, grade, evidence, position FROM review_outcomes"
                                       " WHERE series = ? AND lesson = ? AND text_hash = ? AND skill = ?"
                                       " ORDER BY at_ms, id");
    if (!items.isValid() || !outcomes.isValid())
        return false;
    // A default model, at 90 % retention, for every due date.
    const MemoryModel model;
    while (items.step() == SQLITE_ROW) {
        // Outcome parameters 1–4 are item columns 0–3: series, lesson, text_hash and skill; lesson
        // is bound as an integer, and the texts are copied because the item row's text is valid
        // only until its next step.
        for (int column = 1; column <= 4; ++column)
            if (column == 2)
                sqlite().bind_int(outcomes.get(), column, columnInt(items, 1));
            else
                sqlite().bind_text(
                    outcomes.get(), column,
                    reinterpret_cast<const char*>(sqlite().column_text(items.get(), column - 1)), -1,
                    SQLITE_TRANSIENT);
        QJsonArray attempts;
        // Attempts come oldest first, ties broken by id.
        while (outcomes.step() == SQLITE_ROW)
            attempts << QJsonObject{{"time", timeText(sqlite().column_int64(outcomes.get(), 0))},
                                    {"grade", columnInt(outcomes, 1)},
                                    {"evidence", columnText(outcomes, 2)},
                                    {"position", columnInt(outcomes, 3)}};
        // The reset lets the next item rebind the same statement.
        sqlite().reset(outcomes.get());
        ReviewItem item;
        // Only the fields dueDay needs are put into the item; reviews and lapses are read straight
        // from columns 12 and 13.
        item.inReview = columnInt(items, 6) != 0;
        item.retired = columnInt(items, 7) != 0;
        item.graded = columnInt(items, 8) != 0;
        item.memory = {sqlite().column_double(items.get(), 9), sqlite().column_double(items.get(), 10)};
        item.lastDay = sqlite().column_int64(items.get(), 11);
        const QJsonObject object{
            {"sentence", columnText(items, 5)},
            {"series", columnText(items, 0)},
            {"lesson", columnInt(items, 1)},
            {"position", columnInt(items, 4)},
            {"skill", columnText(items, 3)},
            {"state", QJsonObject{{"inReview", item.inReview},
                                  {"retired", item.retired},
                                  {"stability", item.memory.stability},
                                  {"difficulty", item.memory.difficulty},
                                  {"reviews", columnInt(items, 12)},
                                  {"lapses", columnInt(items, 13)}}},
            {"due", item.inReview
                        ? QJsonValue(QDate::fromJulianDay(dueDay(item, model)).toString(Qt::ISODate))
                        : QJsonValue()},
            {"attempts", attempts}};
        if (!write(object))
            return false;
    }
    // The walk ends when the item query yields no more rows.
    return true;
}
