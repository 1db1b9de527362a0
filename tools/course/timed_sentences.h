#pragma once

#include <QList>
#include <QString>
#include <optional>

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
};
