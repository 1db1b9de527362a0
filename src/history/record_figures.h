#pragma once

// What the learning record shows, read from the history with SQL over the figure tables (figure_tables.h):
// the reading costs about the same for a year of practice as for ten, and its result is small.

#include "history_statistics.h"
#include "history_store.h"
#include "review/review_figures.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <atomic>

// The most points a chart's line holds: about one a pixel. A longer record is charted in as many stretches,
// each the mean of its runs.
constexpr int chartPointLimit = 300;

struct TypingPoint {
    double speed = 0;
    double accuracy = 0;
};

// The typing runs that have a speed (a run left before its first 5-second sample has none), oldest first:
// each its best sample and its accuracy in whole percent.
struct TypingSpeeds {
    QList<TypingPoint> points;
    QDateTime first;
    QDateTime last;
};

struct ScorePoint {
    QDateTime started;
    double score = 0;
};

struct LessonScores {
    QString seriesCode;
    int lesson = 0;
    QList<ScorePoint> points;
    // Follow-reading: of the sentences its latest run listened to, how many it heard something of (none
    // known when `practised` is 0).
    int heard = 0;
    int practised = 0;
    // The own name of the course in the series' place, from its lesson file; empty when it has none.
    QString courseName = {};
};

// A kind of near-miss (its rule in IPA, "θ→s"), how often it was heard, and the word it was heard in last.
struct NearMissKind {
    QString rule;
    int count = 0;
    QString word;

    bool operator==(const NearMissKind&) const = default;
};

// Scored runs of one kind: the lessons practised last, newest first, each with its scores in time order, and
// the time from the first scored run to the last.
struct ScoresByLesson {
    static constexpr int lessonLimit = 6;

    QList<LessonScores> lessons;
    bool severalSeries = false;
    QDateTime first;
    QDateTime last;
};

struct RecordFigures {
    // Practice minutes per local day, each run counted on the day it began (whole minutes per day).
    QMap<QDate, int> minutesPerDay;
    int runs = 0;
    TypingSpeeds typing;
    // The finished dictations (one left before its end has no score).
    ScoresByLesson dictation;
    // The follow-reading runs with a repetition the recogniser heard something of, each its mean score.
    ScoresByLesson followReading;
    // Every expected key with its counts.
    QMap<QString, KeyErrorRate> keyErrorRates;
    // Most often first (ties by word); words differing only in case are one. Dictation's, and the words
    // follow-reading did not hear.
    QList<MissedWord> missedWords;
    QList<MissedWord> spokenMissedWords;
    // Most often first.
    QList<NearMissKind> nearMissKinds;
    ReviewFigures review;
    HistoryTrouble trouble = HistoryTrouble::None;
};

// The figures of a history file, only read; none when the file does not exist (it is not made). A file that
// has no figure tables (from before they were kept, and not written since) has them computed for this
// reading alone. Once `cancelled` is set the reading stops within a few steps and its figures are partial.
RecordFigures readRecordFigures(const QString& filePath, const std::atomic_bool& cancelled);
