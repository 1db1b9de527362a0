/*
 * Works out the two follow-reading timer intervals from a recording's length and the two counts.
 * When no length is known, it estimates one from the number of words.
 */
#include "follow_timing.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

int roundHalfToEven(double value) {
    constexpr double largest = std::numeric_limits<int>::max();
    if (std::isnan(value))
        return 0;
    return int(std::clamp(std::nearbyint(value), -largest, largest));
}

FollowTiming followTiming(qint64 lengthMs, bool normalSpeed, double followCount, double readCount) {
    double repeat = (followCount + 1) * double(lengthMs);
    if (normalSpeed && followCount != 0)
        repeat *= 1.3;
    // With lengthMs 2000, followCount 2, normal speed and readCount 2, repeat is 3 × 2000 × 1.3 =
    // 7800 and the advance interval is 15600.
    const int repeatInterval = roundHalfToEven(repeat);
    return {repeatInterval, roundHalfToEven(readCount * repeatInterval)};
}

qint64 estimatedSpeechLength(const QString& sentence) {
    // About 150 words a minute, and never less than a second.
    const qsizetype words = sentence.split(u' ', Qt::SkipEmptyParts).size();
    return std::max<qint64>(1000, words * 400);
}
