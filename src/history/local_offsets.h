#pragma once

#include <QtGlobal>
#include <limits>

// The local time's offset from UTC at a moment, as QDateTime gives it, asked of the time zone twice a UTC day
// rather than for every moment: each question may read the time zone's file again, and a day without a change
// of offset maps all its moments alike.
class LocalOffsets {
public:
    // In milliseconds.
    qint64 offsetAt(qint64 utcMs);

private:
    static qint64 askedOffsetAt(qint64 utcMs);

    qint64 cachedDay = std::numeric_limits<qint64>::min();
    qint64 offsetMs = 0;
    bool steady = true;
};

// Whole days of a number of milliseconds since the epoch, rounded down.
inline qint64 floorDays(qint64 ms) {
    constexpr qint64 dayMs = 24 * 60 * 60 * 1000;
    return ms / dayMs - (ms % dayMs < 0 ? 1 : 0);
}
