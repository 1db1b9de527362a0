#pragma once

#include <QString>
#include <span>

// One option button of the lesson selection screen: the series it stands for and where it stands. Places
// and widths are in twips inside the options' frame. The caption of a row's later options names only their
// part ("第二辑"); the name is the series' whole name ("VOA英语第二辑"), which other places that list series
// show, and which some options also show as their tooltip.
struct SelectionOption {
    int index;
    const char16_t* caption;
    const char16_t* name;
    bool nameAsTooltip;
    int left;
    int top;
    int width;
    const char16_t* seriesCode;

    QString captionText() const { return QString::fromUtf16(caption); }
    QString nameText() const { return QString::fromUtf16(name); }
    QString code() const { return QString::fromUtf16(seriesCode); }
};

namespace SelectionOptions {

// Every option, row by row from the top and left to right within a row.
std::span<const SelectionOption> all();

// The option standing for the code, or nothing; the empty code has no option of its own.
const SelectionOption* forSeries(const QString& seriesCode);

// The series' name as a learner reads it, whole ("新概念英语第二册第二辑", "VOA英语第三辑"), although its
// option may show only its part of the row's course; the code itself for a code no option stands for.
QString seriesName(const QString& seriesCode);

// Option1(15), series "4001": selected when the screen opens and never disabled.
const SelectionOption& defaultOption();

} // namespace SelectionOptions
