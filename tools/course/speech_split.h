#pragma once

#include <QList>
#include <QtGlobal>
#include <span>

// The samples of a sentence whose text was split into pieces, split alike: each piece gets a share of the
// samples in proportion to its characters, and each cut is moved to the quietest 10 ms within a second of
// that point, where a pause between words most likely lies.
QList<std::span<const qint16>> splitSpeech(std::span<const qint16> samples,
                                           const QList<qsizetype>& pieceLengths, int sampleRate);
