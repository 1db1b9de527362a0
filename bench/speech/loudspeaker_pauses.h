#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The model through loudspeakers: what the microphone hears from the model's start to the pause's end, the
// model arriving late and quieter, with the room's ring and some hiss, and the learner silent or starting
// to speak over its last words. Voices held out from the scorer's tuning say the model and the learner.
struct LoudspeakerPause {
    QString label;
    QString sentence;
    std::vector<qint16> model;
    std::vector<qint16> heard;
    // Where the pause starts in `heard`: the model's length, by the clock that played it.
    qsizetype pauseStart = 0;
    bool learnerSpeaks = false;
};

std::vector<LoudspeakerPause> loudspeakerPauses(const QStringList& lesson);
