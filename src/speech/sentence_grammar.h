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
// Tuned on synthetic learners (Flite's slt and rms voices) saying the sentences of the scorer's tests right,
// with a word left out or changed, or another sentence; bench/speech measures them on other sentences and
// voices.
struct GrammarWeights {
    // The decoder's language weight: how far the grammar's probabilities count against the sounds.
    float languageWeight = 4.0F;
    // A word left out, and each further word left out with it: a run of words not said costs little more
    // than one, so that the decoder never loses the rest of the sentence behind it.
    double skip = 0.02;
    double skipGoesOn = 0.3;
    double otherSpeech = 0.05;
    double otherSpeechGoesOn = 0.5;
    // A likely learner's mispronunciation in place of the word.
    double nearMiss = 0.03;
    // The sentence said once more, after the first time.
    double laterPass = 0.5;
};

// One way of saying a word: the dictionary name it is decoded as, and how likely it is against the word
// said right (1).
struct WordWay {
    QByteArray name;
    double probability = 1.0;
};
// The ways of saying each word of the sentence, in order; a word without any can only be left out.
using SentenceWays = std::vector<std::vector<WordWay>>;

// A grammar that follows the sentence word by word, once for each of `passes` (the same words under names
// of each pass's own, so that the way found tells which time they were said); every pass after the first
// may be left out. Before each word and after the last, any speech may come (a loop of any phone); each
// word may be said or left out. The caller frees it with fsg_model_free.
fsg_model_t* repeatedSentenceGrammar(const std::vector<SentenceWays>& passes, logmath_t* logMath,
                                     const GrammarWeights& weights = {});
