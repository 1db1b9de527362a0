#pragma once

#include "content/spoken_score.h"
#include "speech/near_misses.h"
#include "speech/pronunciation_dictionary.h"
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
    // Whether the recogniser can hear any word of the sentence (it knows no Chinese, for one).
    bool knowsAnyWord(const QString& sentence);
    // What was heard of the sentence in these samples (speechSampleRate, mono): its best repetition when it
    // was said more than once. Prepares the sentence's words first if they are not known yet.
    SpokenScore score(const QString& sentence, std::span<const qint16> samples);
    // Each repetition of the sentence heard in a pause in which the learner was asked to say it
    // `repetitions` times, in the order said, with where it was said; empty when none was heard.
    std::vector<SpokenScore> scorePause(const QString& sentence, std::span<const qint16> samples,
                                        int repetitions);

    void setWeights(const GrammarWeights& grammarWeights) { weights = grammarWeights; }

private:
    // A word of the sentence on the decoder's best way: which time the sentence was said, where the word
    // stands in it, the near-miss it was said as (empty when said right), and its frames (10 ms each).
    struct WordFound {
        int pass = 0;
        qsizetype index = 0;
        QString nearMiss;
        int firstFrame = 0;
        int lastFrame = 0;
    };
    // The decoder's best way: the sentence's words on it, and the stretches of other speech between them
    // (first and last frame).
    struct Decoded {
        std::vector<WordFound> words;
        std::vector<std::pair<int, int>> otherSpeech;
    };
    // Nothing when the decoder found no way through the grammar.
    std::optional<Decoded> decode(const QStringList& keys, std::span<const qint16> samples, int passes);
    SentenceWays waysOfPass(const QStringList& keys, int pass);
    static bool soundsLikeTheSentence(const SpokenScore& repetition, qsizetype heard,
                                      const std::vector<std::pair<int, int>>& otherSpeech);
    // Adds the key's dictionary names for the pass: its pronunciations and its near-misses.
    void nameForPass(const QString& key, int pass);

    QString dictionaryFile;
    ps_decoder_t* decoder = nullptr;
    QString failure;
    // Words asked for so far; the pronunciations and near-misses of those the recogniser can hear.
    QSet<QString> prepared;
    Pronunciations pronunciations;
    std::map<QString, std::vector<NearMiss>> nearMissesOf;
    // The words ("key|pass") already in the decoder's dictionary.
    QSet<QString> named;
    GrammarWeights weights;
};
