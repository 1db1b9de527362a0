#pragma once

#include <QDate>
#include <QMap>
#include <QtGlobal>

struct sqlite3;

// 复习's part of the learning record.
struct ReviewFigures {
    // The days (Julian day numbers) on which items in review fall due, with how many, at 90 % retention.
    QMap<qint64, int> itemsDueByDay;
    int inReview = 0;
    // In review with an interval of 21 days or more.
    int learned = 0;
    // The attempts made in 复习 per local day, and how many of them were recalled (Hard or better).
    struct Day {
        int practised = 0;
        int recalled = 0;
    };
    QMap<QDate, Day> reviewDays;
};

// An interval from which an item counts as learned.
constexpr int learnedFromDays = 21;

// Reads the figures inside the caller's read transaction, the items' from the due days kept beside them
// (review_due_days.h), which the caller provides for a file that has none.
ReviewFigures readReviewFigures(sqlite3* db);

// The items due on each of the `days` days from `today`, those overdue counted on today.
QList<int> itemsDuePerDay(const ReviewFigures& figures, const QDate& today, int days);
