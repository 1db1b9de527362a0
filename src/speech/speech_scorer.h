#pragma once

#include "content/spoken_score.h"
#include "speech/sentence_grammar.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <span>

typedef struct ps_decoder_s ps_decoder_t;

// The sample rate the recogniser hears: mono 16-bit samples at 16 kHz.
inline constexpr int speechSampleRate = 16000;

// Scores spoken sentences with PocketSphinx: which words of the sentence it heard, in order. Loading the
// acoustic model takes a tenth of a second or more, so one scorer serves a whole program run; the words of
// a lesson are made known once (`prepare`). Not for two threads at once; keep it off the user-interface
// thread.
class SpeechScorer {
public:
    // The model folder holds the acoustic model (en-us/) and the dictionary (cmudict-en-us.dict).
    explicit SpeechScorer(const QString& modelFolder = installedModelFolder());
    ~SpeechScorer();
    SpeechScorer(const SpeechScorer&) = delete;
    SpeechScorer& operator=(const SpeechScorer&) = delete;

    static QString installedModelFolder();
    // Whether the folder holds a model to load.
    static bool modelInstalled(const QString& modelFolder = installedModelFolder());

    // False, with the reason in error(), when the model could not be loaded; every score is then empty.
    bool isReady() const { return decoder != nullptr; }
    QString error() const { return failure; }

    // Makes the words of these sentences known to the recogniser; words already known are kept.
    void prepare(const QStringList& sentences);
    // What was heard of the sentence in these samples (speechSampleRate, mono). Prepares the sentence's
    // words first if they are not known yet.
    SpokenScore score(const QString& sentence, std::span<const qint16> samples);

    void setWeights(const GrammarWeights& grammarWeights) { weights = grammarWeights; }

private:
    std::vector<bool> heardWords(const QStringList& keys, std::span<const qint16> samples);

    QString dictionaryFile;
    ps_decoder_t* decoder = nullptr;
    QString failure;
    // Words asked for so far, and those of them the recogniser can hear.
    QSet<QString> prepared;
    QSet<QString> sayable;
    GrammarWeights weights;
};
