#pragma once

#include <QString>

// The longest sentence a learner can practise. A lesson file with a longer one (damaged, or not made by the
// course tool, which refuses them) would hold the screens in text layout for seconds to minutes.
constexpr qsizetype longestSentence = 2000;

// The part of a stored sentence that is practised: all of it, or its first longestSentence characters.
QString practisedSentence(const QString& stored);

// The sentence as the screens show it: the practised part, followed by a notice when it was cut.
QString shownSentence(const QString& stored);
