#pragma once

#include "timed_sentences.h"

#include <QList>

// The few amounts (in ms, best first) by which moving every time of a timing file would put the starts of
// its sentences where speech starts in the recording: a file made for a version of the recording with a
// longer or shorter opening. Only shifts of more than a few tenths of a second, within half a minute.
QList<qint64> likelyShifts(const QString& audioPath, const QList<TimedSentence>& sentences);
