/*
 * Paints the history's charts by hand in each widget's paintEvent: a year calendar of daily
 * practice minutes, typing speed and accuracy per run, scores per lesson over time, error rates
 * over a keyboard, and review sentences due per day. Each paint starts with the shared rounded
 * panel. It then maps values onto a plot rectangle through Scale and draws grid lines, lines or
 * bars, a date range and a legend placed by legendPlaces. Widgets take their figures at
 * construction and only read them while painting; a chart with nothing to show paints a centred
 * message instead.
 */
#include "record_charts.h"

#include "library/course_names.h"
#include "ui/controls.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QColor panel(0, 56, 60);
const QColor grid(0, 96, 100);
const QColor axisText(170, 220, 220);
const QColor speedColour(0, 255, 255);
const QColor accuracyColour(255, 176, 64);
// One colour per charted lesson, taken by the lesson's index; the assertion keeps the count equal
// to ScoresByLesson::lessonLimit, so lessonColours.at(i) stays in range while a chart holds no
// more lessons than that. ReviewChart's bars borrow the second.
const std::array<QColor, 6> lessonColours{QColor(0, 255, 255),   QColor(255, 176, 64),
                                          QColor(140, 255, 120), QColor(255, 110, 150),
                                          QColor(190, 160, 255), QColor(255, 255, 140)};
static_assert(lessonColours.size() == ScoresByLesson::lessonLimit, "a colour for each lesson charted");

void paintPanel(QPainter& painter, const QRect& area, const QString& title) {
    // Antialiasing set here stays on for everything the chart paints afterwards, since each
    // paintEvent calls this first on its own painter.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(panel);
    // Shrunk by one pixel at right and bottom, so the filled shape ends on the widget's last pixel
    // rather than one past it.
    painter.drawRoundedRect(area.adjusted(0, 0, -1, -1), 6, 6);
    painter.setPen(ScreenColours::cyan);
    painter.setFont(kaiFont(12, true));
    // The title sits 10 px in from each side and 4 px below the top; an empty title, as the lesson
    // and review charts pass, draws nothing.
    painter.drawText(area.adjusted(10, 4, -10, 0), Qt::AlignLeft | Qt::AlignTop, title);
}

void paintNothingYet(QPainter& painter, const QRect& area, const QString& text) {
    painter.setPen(axisText);
    painter.setFont(songFont(10.5));
    painter.drawText(area, Qt::AlignCenter, text);
}

// Maps values onto a plot area: x from the left edge, y from the bottom.
struct Scale {
    QRectF plot;
    double xMin, xMax, yMin, yMax;

    // A zero-width x range puts x at the plot's middle, so a lone run still shows; y has no such
    // guard, and every caller passes yMax above yMin. Example: plot bottom 100, height 80, y range
    // 0 to 100, y 25 gives 100 - 0.25 × 80 = 80.
    QPointF at(double x, double y) const {
        const double xShare = xMax > xMin ? (x - xMin) / (xMax - xMin) : 0.5;
        return {plot.left() + xShare * plot.width(),
                plot.bottom() - (y - yMin) / (yMax - yMin) * plot.height()};
    }
};

// Horizontal grid lines with their values at one side.
void paintGrid(QPainter& painter, const Scale& scale, int steps, bool labelsRight, const QString& unit,
               const QColor& labelColour) {
    painter.setFont(songFont(8));
    for (int step = 0; step <= steps; ++step) {
        // Draws steps + 1 lines from yMin to yMax inclusive, so steps must be at least 1; 0 to 300
        // in 4 steps gives 0, 75, 150, 225 and 300.
        const double value = scale.yMin + (scale.yMax - scale.yMin) * step / steps;
        const QPointF left = scale.at(scale.xMin, value);
        painter.setPen(QPen(grid, 1, Qt::DotLine));
        painter.drawLine(QPointF(scale.plot.left(), left.y()), QPointF(scale.plot.right(), left.y()));
        painter.setPen(labelColour);
        // Each label takes a 36 by 14 box 3 px outside the plot, centred on its line and aligned
        // against the plot.
        const QRectF label = labelsRight ? QRectF(scale.plot.right() + 3, left.y() - 7, 36, 14)
                                         : QRectF(scale.plot.left() - 39, left.y() - 7, 36, 14);
        painter.drawText(label, (labelsRight ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                         QString::number(qRound(value)) + unit);
    }
}

void paintLine(QPainter& painter, const QList<QPointF>& points, const QColor& colour) {
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    // A polyline needs two points; the dots drawn next show a lone point too.
    if (points.size() > 1)
        painter.drawPolyline(points.constData(), int(points.size()));
    painter.setBrush(colour);
    for (const QPointF& point : points)
        painter.drawEllipse(point, 2.5, 2.5);
}

void paintDateRange(QPainter& painter, const QRectF& plot, const QDateTime& first, const QDateTime& last) {
    painter.setPen(axisText);
    painter.setFont(songFont(8));
    const QRectF below(plot.left(), plot.bottom() + 2, plot.width(), 14);
    // Both dates in local time, the first under the plot's left end and the last under its right.
    painter.drawText(below, Qt::AlignLeft, first.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")));
    painter.drawText(below, Qt::AlignRight, last.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")));
}

using LegendEntries = QList<std::pair<QString, QColor>>;

int legendRowHeight() {
    return QFontMetrics(songFont(8)).height() + 1;
}

// Where each entry goes: left to right from `start`; one that would pass `right` starts a row below.
QList<QPointF> legendPlaces(const LegendEntries& entries, QPointF start, double right) {
    const QFontMetrics metrics(songFont(8));
    QList<QPointF> places;
    QPointF place = start;
    for (const auto& [text, colour] : entries) {
        const int width = metrics.horizontalAdvance(text);
        // An entry never wraps while it is first in its row, so one wider than the room stays and
        // runs past `right`. The test counts swatch and gap (13 px) plus text; the step to the
        // next entry adds 9 px more. Example: start 0, right 100, two 40-px texts: the second
        // would end at 62 + 13 + 40 = 115, so it starts a new row.
        if (place.x() > start.x() && place.x() + 13 + width > right)
            place = QPointF(start.x(), place.y() + legendRowHeight());
        places << place;
        place.rx() += 22 + width;
    }
    return places;
}

// `places` must hold at least as many points as `entries`, as legendPlaces gives for the same
// list.
void paintLegend(QPainter& painter, const LegendEntries& entries, const QList<QPointF>& places) {
    painter.setFont(songFont(8));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QPointF place = places.at(i);
        painter.setPen(Qt::NoPen);
        painter.setBrush(entries[i].second);
        painter.drawRect(QRectF(place.x(), place.y() + 4, 10, 6));
        painter.setPen(axisText);
        painter.drawText(QPointF(place.x() + 13, place.y() + 11), entries[i].first);
    }
}

QColor minutesColour(int minutes) {
    // Zero or fewer minutes get the darkest cell, which includes a day absent from the calendar's
    // map.
    if (minutes <= 0)
        return QColor(0, 80, 84);
    static const std::array<std::pair<int, QColor>, 4> levels{{{10, QColor(40, 130, 110)},
                                                               {20, QColor(110, 180, 90)},
                                                               {40, QColor(210, 200, 80)},
                                                               {INT_MAX, QColor(255, 150, 50)}}};
    // The first bound above the minutes picks the colour: 15 falls under 20, the second level; 40
    // and more fall to the last. The final return serves INT_MAX itself, which no bound exceeds.
    for (const auto& [below, colour] : levels)
        if (minutes < below)
            return colour;
    return levels.back().second;
}

// From green at no errors over yellow to red at a quarter of the presses wrong or more.
QColor rateColour(double rate) {
    // Scaled so that 0.25 is full; below half way red rises with green held at 0.8, above it green
    // falls to nothing. Example: rate 0.0625 gives share 0.25 and colour (0.5, 0.8, 0.3); 0.25 or
    // more gives (1, 0, 0.25).
    const double share = std::min(1.0, rate / 0.25);
    return share < 0.5 ? QColor::fromRgbF(float(share * 2), 0.8f, 0.3f)
                       : QColor::fromRgbF(1.0f, float(0.8 * (1 - share) * 2), 0.25f);
}

} // namespace

// "第3课", or with the course's name when several series are charted or the course has a name of its own;
// a long name keeps its two ends, which tell its course and its part, or its own name and its place.
QString lessonLegendName(const QString& seriesCode, const QString& courseName, int lesson, bool withSeries,
                         LegendLength length) {
    const QString name = QStringLiteral("第%1课").arg(lesson);
    if (!withSeries && courseName.isEmpty())
        return name;
    if (length == LegendLength::Whole)
        return courseNameBesideSlot(courseName, seriesCode) + u' ' + name;
    // Elided names budget about 90 px of the small legend font for the course part; without an own
    // name, the slot text is cut in its middle to that width.
    const QFontMetrics metrics(songFont(8));
    const QString slotName = courseNameBesideSlot({}, seriesCode);
    if (courseName.isEmpty())
        return metrics.elidedText(slotName, Qt::ElideMiddle, 90) + u' ' + name;
    // The own name keeps its beginning, the place its two ends.
    const QString own = metrics.elidedText(courseName, Qt::ElideRight, 60);
    const QString place =
        metrics.elidedText(slotName, Qt::ElideMiddle, std::max(30, 90 - metrics.horizontalAdvance(own)));
    return QStringLiteral("%1（%2） %3").arg(own, place, name);
}

PracticeCalendar::PracticeCalendar(QMap<QDate, int> minutesPerDay, QDate today, QWidget* parent)
    : QWidget(parent), minutes(std::move(minutesPerDay)), today(today) {}

void PracticeCalendar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter, rect(), QStringLiteral("每日练习时间"));
    constexpr int cell = 10, pitch = 12, weeks = 53, left = 30, top = 30;
    // Monday of the week 52 weeks before today's, so the 53 columns end with the current week: on
    // a Wednesday (dayOfWeek 3) it goes back 1 - 3 - 364 = -366 days.
    const QDate firstMonday = today.addDays(1 - today.dayOfWeek() - 7 * (weeks - 1));
    painter.setFont(songFont(8));
    painter.setPen(axisText);
    const std::array<QString, 3> dayNames{QStringLiteral("一"), QStringLiteral("三"), QStringLiteral("五")};
    // Day names label rows 0, 2 and 4 only, two pitches apart.
    for (int i = 0; i < 3; ++i)
        painter.drawText(QRect(8, top + pitch * 2 * i - 2, 20, pitch + 2), Qt::AlignCenter, dayNames.at(i));
    for (int week = 0; week < weeks; ++week)
        for (int day = 0; day < 7; ++day) {
            const QDate date = firstMonday.addDays(7 * week + day);
            if (date > today)
                continue;
            // A month's label goes under the column holding its first day, and only when that day
            // is not in the future.
            if (date.day() == 1) {
                painter.setPen(axisText);
                painter.drawText(QPointF(left + pitch * week, top + 7 * pitch + 11),
                                 QStringLiteral("%1月").arg(date.month()));
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(minutesColour(minutes.value(date)));
            painter.drawRect(left + pitch * week, top + pitch * day, cell, cell);
        }
    painter.setPen(axisText);
    // The key runs from few to many through swatches for 0, 5, 15, 30 and 60 minutes, one in each
    // of minutesColour's five bands, placed from the grid's right end.
    painter.drawText(QPointF(left + pitch * weeks - 118, 16), QStringLiteral("少"));
    for (int level = 0; level < 5; ++level) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(minutesColour(std::array{0, 5, 15, 30, 60}.at(level)));
        painter.drawRect(left + pitch * weeks - 104 + 14 * level, 7, cell, cell);
    }
    painter.setPen(axisText);
    painter.drawText(QPointF(left + pitch * weeks - 32, 16), QStringLiteral("多"));
}

TypingChart::TypingChart(TypingSpeeds speeds, QWidget* parent) : QWidget(parent), speeds(std::move(speeds)) {}

void TypingChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter, rect(), QStringLiteral("打字速度与正确率"));
    // 44 px on the left for speed labels, 40 on the right for percentages, and room for the title
    // above and dates below.
    const QRectF plot = QRectF(rect()).adjusted(44, 34, -40, -22);
    const QList<TypingPoint>& points = speeds.points;
    if (points.isEmpty())
        return paintNothingYet(painter, plot.toRect(), QStringLiteral("还没有打字练习记录"));
    double fastest = 0;
    for (const TypingPoint& point : points)
        fastest = std::max(fastest, point.speed);
    // A multiple of 100, so that the four grid steps fall on round speeds.
    const double top = std::max(100.0, std::ceil(fastest * 1.1 / 100) * 100);
    // x is the run's index, not its time, so runs are evenly spaced whatever their dates; both
    // scales share the plot and x range, so a run's speed and accuracy points stand on one
    // vertical.
    const Scale speed{plot, 0, double(points.size() - 1), 0, top};
    const Scale accuracy{plot, 0, double(points.size() - 1), 0, 100};
    paintGrid(painter, speed, 4, false, QString(), speedColour);
    paintGrid(painter, accuracy, 4, true, QStringLiteral("%"), accuracyColour);
    QList<QPointF> speedLine, accuracyLine;
    for (qsizetype i = 0; i < points.size(); ++i) {
        speedLine << speed.at(double(i), points[i].speed);
        accuracyLine << accuracy.at(double(i), points[i].accuracy);
    }
    // Accuracy first, so the speed line lies on top where they cross.
    paintLine(painter, accuracyLine, accuracyColour);
    paintLine(painter, speedLine, speedColour);
    paintDateRange(painter, plot, speeds.first, speeds.last);
    const LegendEntries legend{{QStringLiteral("速度(字/分)"), speedColour},
                               {QStringLiteral("正确率"), accuracyColour}};
    // Starts 150 px left of the plot's right edge, in the title's row, and wraps only past the
    // widget's right edge.
    paintLegend(painter, legend, legendPlaces(legend, QPointF(plot.right() - 150, 6), rect().right()));
}

LessonScoreChart::LessonScoreChart(ScoresByLesson scores, QString nothingYet, QWidget* parent)
    : QWidget(parent), scores(std::move(scores)), nothingYet(std::move(nothingYet)) {
    // What the legend shows, whole, for screen readers: the chart itself is only painted.
    QStringList lessons;
    for (const LessonScores& lesson : this->scores.lessons)
        lessons << lessonLegendName(lesson.seriesCode, lesson.courseName, lesson.lesson,
                                    this->scores.severalSeries, LegendLength::Whole);
    setAccessibleDescription(lessons.join(QStringLiteral("；")));
}

void LessonScoreChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter, rect(), QString());
    const QRectF area = QRectF(rect()).adjusted(44, 26, -16, -22);
    // With no lessons the caller's message stands in for the plot, which also keeps places.last()
    // below from meeting an empty list.
    if (scores.lessons.isEmpty())
        return paintNothingYet(painter, area.toRect(), nothingYet);
    LegendEntries legend;
    // Beside a follow-reading lesson, how many sentences its latest run heard of those it listened to.
    for (qsizetype i = 0; i < scores.lessons.size(); ++i) {
        const LessonScores& lesson = scores.lessons[i];
        QString name = lessonLegendName(lesson.seriesCode, lesson.courseName, lesson.lesson,
                                        scores.severalSeries, LegendLength::Elided);
        if (lesson.practised > 0)
            name += QStringLiteral(" 听到%1/%2句").arg(lesson.heard).arg(lesson.practised);
        // The colour by index matches the line drawn for the same lesson below.
        legend << std::pair{name, lessonColours.at(std::size_t(i))};
    }
    // A legend of several rows takes room from the top of the plot, never lies over it.
    const QList<QPointF> places = legendPlaces(legend, QPointF(area.left(), 6), rect().right() - 4);
    // Example: rows at y 6 and 20, each 14 high, give a legend bottom of 20 + 14 + 8 = 42, pushing
    // the plot's top from 26 down to 42; a legend ending above the area's top moves nothing.
    const double legendBottom = places.last().y() + legendRowHeight() + 8;
    const QRectF plot = area.adjusted(0, std::max(0.0, legendBottom - area.top()), 0, 0);
    // x is each run's start time in milliseconds between scores.first and scores.last; when the
    // two are equal, every point is drawn at the middle.
    const Scale score{plot, double(scores.first.toMSecsSinceEpoch()), double(scores.last.toMSecsSinceEpoch()),
                      0, 100};
    paintGrid(painter, score, 4, false, QString(), axisText);
    for (qsizetype i = 0; i < scores.lessons.size(); ++i) {
        QList<QPointF> points;
        for (const ScorePoint& point : scores.lessons[i].points)
            points << score.at(double(point.started.toMSecsSinceEpoch()), point.score);
        paintLine(painter, points, lessonColours.at(std::size_t(i)));
    }
    paintDateRange(painter, plot, scores.first, scores.last);
    paintLegend(painter, legend, places);
}

KeyErrorKeyboard::KeyErrorKeyboard(QMap<QString, KeyErrorRate> rates, QWidget* parent)
    : QWidget(parent), rates(std::move(rates)) {}

void KeyErrorKeyboard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter, rect(), QStringLiteral("按键错误率"));
    static const std::array<QString, 4> rows{QStringLiteral("1234567890-="), QStringLiteral("qwertyuiop[]"),
                                             QStringLiteral("asdfghjkl;'"), QStringLiteral("zxcvbnm,./")};
    constexpr int size = 30, pitch = 34, left = 14, top = 32;
    const auto paintKey = [&](const QRect& place, const QString& key, const QString& caption) {
        // Rates are looked up by the lower-case key as drawn, and the space bar by a single space.
        const KeyErrorRate rate = rates.value(key);
        painter.setPen(QPen(QColor(0, 30, 32), 1));
        // A key with no expected presses is grey and shows no percentage.
        painter.setBrush(rate.expected == 0 ? QColor(90, 110, 110) : rateColour(rate.rate()));
        painter.drawRoundedRect(place, 4, 4);
        painter.setPen(QColor(0, 32, 32));
        painter.setFont(songFont(10, true));
        painter.drawText(place.adjusted(0, 1, 0, -12), Qt::AlignCenter, caption);
        if (rate.expected > 0) {
            painter.setFont(songFont(7));
            // Example: a rate of 0.125 shows qRound(12.5) = 13%.
            painter.drawText(place.adjusted(0, 15, 0, 0), Qt::AlignCenter,
                             QString::number(qRound(rate.rate() * 100)) + u'%');
        }
    };
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (qsizetype i = 0; i < rows[row].size(); ++i) {
            const QString key = rows[row].mid(i, 1);
            // Keys are 30 px in a 34-px pitch; each row starts 10 px further right than the one
            // above, staggered like a keyboard.
            paintKey(QRect(left + int(row) * 10 + pitch * int(i), top + pitch * int(row), size, size), key,
                     key.toUpper());
        }
    // The space bar sits on a fifth row, 200 px wide (six pitches less 4), starting 30 + 68 px in.
    paintKey(QRect(left + 30 + pitch * 2, top + pitch * 4, pitch * 6 - 4, size), QStringLiteral(" "),
             QStringLiteral("空格"));
}

ReviewChart::ReviewChart(ReviewFigures figures, QDate today, QWidget* parent)
    : QWidget(parent), figures(std::move(figures)), due(itemsDuePerDay(this->figures, today, daysAhead)) {}

QString ReviewChart::summary() const {
    QStringList days;
    // Walks the review days from the end backward and takes at most three, so the latest comes
    // first.
    for (auto day = figures.reviewDays.cend(); day != figures.reviewDays.cbegin() && days.size() < 3;) {
        --day;
        days << QStringLiteral("%1月%2日 %3 句记住 %4 句")
                    .arg(day.key().month())
                    .arg(day.key().day())
                    .arg(day.value().practised)
                    .arg(day.value().recalled);
    }
    return QStringLiteral("复习中 %1 句，已学会 %2 句；今天到期 %3 句")
               .arg(figures.inReview)
               .arg(figures.learned)
               .arg(due.isEmpty() ? 0 : due.first()) +
           (days.isEmpty() ? QString() : QStringLiteral("\n最近复习：") + days.join(QStringLiteral("；")));
}

void ReviewChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter, rect(), QString());
    const QRectF area = QRectF(rect()).adjusted(44, 40, -16, -44);
    if (figures.inReview == 0 && figures.reviewDays.isEmpty())
        return paintNothingYet(painter, area.toRect(),
                               QStringLiteral("还没有要复习的句子：听写写错、跟读没读好的句子会来这里"));
    painter.setPen(axisText);
    painter.setFont(songFont(8));
    const QStringList lines = summary().split(u'\n');
    painter.drawText(QRectF(10, 4, width() - 20, 34), Qt::AlignLeft | Qt::AlignVCenter, lines.join(u'\n'));
    // At least 1, so the scale has a y range even when nothing is due.
    const int most = std::max(1, *std::max_element(due.cbegin(), due.cend()));
    const Scale scale{area, 0, double(daysAhead), 0, double(most)};
    // No more grid steps than the largest count: with 2, lines fall at 0, 1 and 2; with 10, at 0,
    // 2.5, 5, 7.5 and 10, labelled 0, 3, 5, 8 and 10 after rounding.
    paintGrid(painter, scale, std::min(most, 4), false, QString(), axisText);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lessonColours.at(1));
    for (int day = 0; day < daysAhead; ++day)
        if (due.at(day) > 0)
            painter.drawRect(QRectF(scale.at(day, due.at(day)), scale.at(day + 1, 0)).adjusted(1, 0, -1, 0));
    painter.setPen(axisText);
    painter.drawText(QRectF(area.left(), area.bottom() + 2, 60, 14), Qt::AlignLeft, QStringLiteral("今天"));
    // The last bar stands daysAhead - 1 days after today, which the right label names.
    painter.drawText(QRectF(area.right() - 80, area.bottom() + 2, 80, 14), Qt::AlignRight,
                     QStringLiteral("%1 天后").arg(daysAhead - 1));
    painter.drawText(QRectF(area.left(), area.bottom() + 16, area.width(), 14), Qt::AlignCenter,
                     QStringLiteral("每天到期的句子"));
}
