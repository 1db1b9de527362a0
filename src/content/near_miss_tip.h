#pragma once

#include "content/spoken_score.h"

#include <QString>
#include <QStringList>

// What a learner is told of a near-miss (the rule in IPA as WordHeard::nearMiss holds it, "θ→s"): the change
// in Chinese and how to say the sound right, "th 读成了 s — 舌尖放在上下齿之间". Empty for a rule it does not
// know.
QString nearMissTip(const QString& rule);

// Each word of a repetition heard as a near-miss with its tip, in the sentence's order: "think：th 读成了 s —
// 舌尖放在上下齿之间"; a rule without a tip names only the word.
QStringList nearMissNotes(const SpokenScore& score);
