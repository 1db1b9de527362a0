/*
 * Answers local offsets from a per-UTC-day cache, asking QDateTime per moment only on days whose
 * ends differ.
 */
#include "local_offsets.h"

#include <QDateTime>

qint64 LocalOffsets::offsetAt(qint64 utcMs) {
    constexpr qint64 dayMs = 24 * 60 * 60 * 1000;
    const qint64 utcDay = floorDays(utcMs);
    if (utcDay != cachedDay) {
        cachedDay = utcDay;
        offsetMs = askedOffsetAt(utcDay * dayMs);
        // Equal offsets at the day's first and last millisecond mark it steady.
        steady = offsetMs == askedOffsetAt((utcDay + 1) * dayMs - 1);
    }
    return steady ? offsetMs : askedOffsetAt(utcMs);
}

qint64 LocalOffsets::askedOffsetAt(qint64 utcMs) {
    return qint64(QDateTime::fromMSecsSinceEpoch(utcMs).offsetFromUtc()) * 1000;
}
