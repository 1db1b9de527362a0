#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

typedef struct fsg_model_s fsg_model_t;
typedef struct logmath_s logmath_t;

// The recogniser's phones, each also a dictionary word of its own ("@AA" said "AA"), from which the grammar
// makes its stretches of any speech.
struct PhoneWord {
    const char* word;
    const char* phone;
};
const std::vector<PhoneWord>& phoneWords();

// How likely the grammar finds each way through a word of the sentence. The word itself is far likelier
// than the others, so that it is taken whenever its sounds are there; a word left out or any other speech
// in its place costs enough that a word said is not lost to them.
// Tuned on synthetic learners (Flite's and espeak-ng's voices) saying the sentences of the scorer's tests
// right, with a word left out or changed, or another sentence; bench/speech measures them on other sentences.
struct GrammarWeights {
    // The decoder's language weight: how far the grammar's probabilities count against the sounds.
    float languageWeight = 4.0F;
    double skip = 0.02;
    double otherSpeech = 0.05;
    double otherSpeechGoesOn = 0.5;
};

// A grammar that follows the sentence word by word (the keys, in order). Before each word and after the
// last, any speech may come (a loop of any phone); each word may be said or left out. Keys the dictionary
// lacks (not in `sayable`) can only be left out. The caller frees it with fsg_model_free.
fsg_model_t* sentenceGrammar(const QStringList& keys, const QSet<QString>& sayable, logmath_t* logMath,
                             const GrammarWeights& weights = {});
