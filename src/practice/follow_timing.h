#pragma once

#include <QString>

// The two timer intervals of follow-reading, in whole milliseconds.
struct FollowTiming {
    int repeatInterval = 0;
    int advanceInterval = 0;
};

// The recording plays, then leaves room for the learner to repeat it followCount times (a normal-speed
// recording gets 1.3 times that room); it is heard readCount times before the next sentence.
FollowTiming followTiming(qint64 lengthMs, bool normalSpeed, double followCount, double readCount);

// How long a sentence takes to say at an unhurried pace, for a recording that cannot be played.
qint64 estimatedSpeechLength(const QString& sentence);

// Rounds to the nearest whole number, halves to the even neighbour; beyond the int range it clamps.
int roundHalfToEven(double value);
