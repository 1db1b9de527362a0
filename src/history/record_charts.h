#pragma once

// The pictures of the record window, each a widget that paints what it is given.

#include "history_statistics.h"
#include "record_figures.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QWidget>

// Practice minutes per day over the 53 weeks up to today, a column a week, Monday on top.
class PracticeCalendar : public QWidget {
    Q_OBJECT
public:
    PracticeCalendar(QMap<QDate, int> minutesPerDay, QDate today, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMap<QDate, int> minutes;
    QDate today;
};

// Typing speed per run (the run's best sample) with its accuracy, oldest run on the left.
class TypingChart : public QWidget {
    Q_OBJECT
public:
    TypingChart(TypingSpeeds speeds, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TypingSpeeds speeds;
};

// A lesson's entry in a score chart's legend: "第3课", or with its course's name when the chart holds several
// series or the course has a name of its own (`courseName`, shown beside its series' place); an elided name
// loses its middle when long.
enum class LegendLength { Elided, Whole };
QString lessonLegendName(const QString& seriesCode, const QString& courseName, int lesson, bool withSeries,
                         LegendLength length);

// Scores over time, a line for each of the lessons practised last; `nothingYet` is shown when there is none.
// Its title is the tab it is shown in.
class LessonScoreChart : public QWidget {
    Q_OBJECT
public:
    LessonScoreChart(ScoresByLesson scores, QString nothingYet, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScoresByLesson scores;
    QString nothingYet;
};

// A keyboard whose keys are coloured by their error rate; keys never expected stay grey.
class KeyErrorKeyboard : public QWidget {
    Q_OBJECT
public:
    KeyErrorKeyboard(QMap<QString, KeyErrorRate> rates, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMap<QString, KeyErrorRate> rates;
};

// 复习: the items due on each of the next 30 days as bars, how many are in review and learned, and the
// latest days of 复习 with how many were recalled.
class ReviewChart : public QWidget {
    Q_OBJECT
public:
    ReviewChart(ReviewFigures figures, QDate today, QWidget* parent = nullptr);
    // What the chart shows, in words, for a screen reader.
    QString summary() const;

    static constexpr int daysAhead = 30;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ReviewFigures figures;
    QList<int> due;
};
