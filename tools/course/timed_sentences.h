#pragma once

#include "line_warning.h"

#include <QList>
#include <QString>
#include <optional>

// The latest time a timing file may give. No lesson runs for 100 hours: a later time is a mistake, and
// times up to it stay far from overflowing in any arithmetic on samples.
constexpr qint64 latestStampMs = 100LL * 3600 * 1000;

// One sentence of a recording as its lyrics or subtitle file times it.
struct TimedSentence {
    qint64 startMs = 0;
    std::optional<qint64> endMs; // none: it runs to the end of the recording
    QString text;                // English only, as a learner types it
    int line = 0;                // where the text stands in the timing file
};

// A line of the timing file that gives no sentence, and why.
struct DroppedLine {
    int line = 0;
    QString reason;
};

struct TimedSentences {
    QList<TimedSentence> sentences; // in time order
    QList<DroppedLine> dropped;     // in line order
    QList<LineWarning> warnings;    // lines used that are worth a look
};
