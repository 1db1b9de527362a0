#pragma once

#include <QString>
#include <QStringView>

// Every number the learner types, every stored count and every label value goes through these two rules,
// so that " 3" written by one screen reads back as 3 on another.

// No count, speed or lesson number that the program writes or a learner can type comes near this length. A
// longer text (a damaged settings file) is no number: it reads 0 at once and labels show nothing for it.
constexpr qsizetype longestNumberText = 100;

// Reads the leading number of a text: blanks, tabs and line feeds are skipped wherever they stand, then an
// optional sign, digits, one decimal point and an optional exponent. Text without a leading number reads 0.
double numberFromText(QStringView text);

// The text a label shows for a stored number: the text itself, or nothing when it is too long to be one.
QString shownNumberText(const QString& text);

// "5290": the digits alone, with a point before a fraction.
QString plainNumberText(double value);

// " 3" for three, "-3" for minus three: a blank stands in for the sign of a number that is not negative.
QString signBlankNumberText(double value);
