#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Pauses of follow-reading as learners fill them, made by voices held out from the scorer's tuning
// (Flite's awb and kal16 through its command, espeak-ng): each holds what was said, and what the screen
// should make of it.
struct HeldOutPause {
    enum class Kind { OutOfRhythm, OtherSentence, OtherSpeech, NearMiss, NearMissSaidRight };
    Kind kind;
    QString label;
    QString sentence;
    int repetitionsAsked = 1;
    std::vector<qint16> samples;
    // Correct repetitions said, and the word left out of one of them (empty when none).
    int correctSaid = 0;
    QString omittedWord;
    // For near-misses: the word meant and the rule it was said with (empty when said right).
    QString nearMissWord;
    QString nearMissRule;
};

// A voice saying text at the recogniser's rate; nothing when the synthesiser is missing.
using HeldOutVoice = std::function<std::vector<qint16>(const QString& text, bool slow)>;
std::vector<std::pair<QString, HeldOutVoice>> heldOutVoices();

std::vector<HeldOutPause> heldOutPauses(const QStringList& lesson);

// The same kinds of pause by other voices (Flite's slt and rms), sentences and minimal pairs: the set the
// scorer's weights are tuned on, so that the held-out set stays a fair measure.
QStringList tuningSentences();
std::vector<HeldOutPause> tuningPauses();
