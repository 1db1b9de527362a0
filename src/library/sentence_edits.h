#pragma once

#include "course_maker.h"

#include <QList>

// What the learner may do to a prepared course's sentences before it is written.

// The step by which a clip's start or end moves.
inline constexpr qint64 clipStepMs = 100;

// Moves the clip's start or end by `steps` steps, within its recording and never shorter than one step;
// false when it cannot move so.
bool moveClipStart(PreparedSentence& sentence, int steps);
bool moveClipEnd(PreparedSentence& sentence, int steps);

// Makes sentence `index` and the next one sentence: their texts joined, its clip from the first's start
// to the second's end. False when there is no next one in the same recording.
bool joinWithNext(QList<PreparedSentence>& sentences, qsizetype index);

// The order the sentences are listed in: the course's, or, for a learner looking for the ones to fix,
// those listening did not find first, then the doubtful ones, each kind in the course's order.
QList<qsizetype> listedOrder(const QList<PreparedSentence>& sentences, bool unconfirmedFirst);
