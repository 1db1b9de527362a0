#pragma once

#include "repetition_listener.h"

#include <QList>
#include <QString>
#include <QStringList>

// The learner's kept repetitions of the lesson last left, held in memory for the program's life so that
// coming back to follow-reading on the same lesson still plays them back (回放). Nothing goes to disk.
class KeptVoices {
public:
    void keep(const QString& series, int lesson, QList<KeptRepetition> repetitions);
    // What was kept of this lesson, handed over once: only repetitions whose sentence is still the one at
    // their place (a lesson file changed meanwhile drops the others); none for another lesson.
    QList<KeptRepetition> take(const QString& series, int lesson, const QStringList& sentences);

private:
    QString keptSeries;
    int keptLesson = 0;
    QList<KeptRepetition> kept;
};
