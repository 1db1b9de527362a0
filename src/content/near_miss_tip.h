#pragma once

#include <QString>

// What a learner is told of a near-miss (the rule in IPA as WordHeard::nearMiss holds it, "θ→s"): the change
// in Chinese and how to say the sound right, "th 读成了 s — 舌尖放在上下齿之间". Empty for a rule it does not
// know.
QString nearMissTip(const QString& rule);
