#pragma once

#include "support/tone_files.h"

#include <QByteArray>
#include <QHash>

// Ten seconds of tone as lame makes it at the given sample rate, mono, made once per rate; empty when lame
// is missing.
inline QByteArray tenSecondRecording(int sampleRate) {
    static QHash<int, QByteArray> made;
    if (!made.contains(sampleRate))
        made.insert(sampleRate, encodeMp3(toneWav(10, sampleRate, 1)));
    return made.value(sampleRate);
}
