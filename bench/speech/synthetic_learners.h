#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Learners made by speech synthesisers, for measuring the speech scorer: each repetition of a sentence is
// said right, with a word left out or changed, as another sentence, or not at all.
struct Repetition {
    enum class Kind { Correct, Omitted, Substituted, OtherSentence, Silence, Noise };
    Kind kind;
    QString sentence;
    // Where the word left out or changed stands among the sentence's words; -1 for the other kinds.
    qsizetype changedWord = -1;
    std::vector<qint16> samples;
};

// The voices of a set: Flite's two voices at two paces (the set the scorer's weights were tuned on), or
// espeak-ng's voices at several speeds with and without hiss (a set held out from the tuning).
enum class LearnerVoices { Flite, EspeakHeldOut };

// The repetitions of each sentence by each voice; empty when the synthesiser is missing.
std::vector<Repetition> syntheticRepetitions(const QStringList& sentences, LearnerVoices voices);

// Sentences of the kind a lesson holds, apart from those the tests use.
QStringList heldOutSentences();
