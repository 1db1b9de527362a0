#include "speech/sentence_grammar.h"

#include <sphinxbase/fsg_model.h>

const std::vector<PhoneWord>& phoneWords() {
    static const std::vector<PhoneWord> words = {
        {"@AA", "AA"}, {"@AE", "AE"}, {"@AH", "AH"}, {"@AO", "AO"}, {"@AW", "AW"}, {"@AY", "AY"}, {"@B", "B"},
        {"@CH", "CH"}, {"@D", "D"},   {"@DH", "DH"}, {"@EH", "EH"}, {"@ER", "ER"}, {"@EY", "EY"}, {"@F", "F"},
        {"@G", "G"},   {"@HH", "HH"}, {"@IH", "IH"}, {"@IY", "IY"}, {"@JH", "JH"}, {"@K", "K"},   {"@L", "L"},
        {"@M", "M"},   {"@N", "N"},   {"@NG", "NG"}, {"@OW", "OW"}, {"@OY", "OY"}, {"@P", "P"},   {"@R", "R"},
        {"@S", "S"},   {"@SH", "SH"}, {"@T", "T"},   {"@TH", "TH"}, {"@UH", "UH"}, {"@UW", "UW"}, {"@V", "V"},
        {"@W", "W"},   {"@Y", "Y"},   {"@Z", "Z"},   {"@ZH", "ZH"},
    };
    return words;
}

namespace {

// A transition's weight as the grammar stores it: the log of its probability in the decoder's base.
int weight(fsg_model_t* grammar, double probability) {
    return int(logmath_log(grammar->lmath, probability) * fsg_model_lw(grammar));
}

// From `state`, any phone leads into `speech`, which repeats any phone and returns to `state`.
void addOtherSpeech(fsg_model_t* grammar, int state, int speech, const GrammarWeights& weights) {
    const double phoneCount = double(phoneWords().size());
    for (const PhoneWord& phone : phoneWords()) {
        const int word = fsg_model_word_add(grammar, phone.word);
        fsg_model_trans_add(grammar, state, speech, weight(grammar, weights.otherSpeech / phoneCount), word);
        fsg_model_trans_add(grammar, speech, speech, weight(grammar, weights.otherSpeechGoesOn / phoneCount),
                            word);
    }
    fsg_model_null_trans_add(grammar, speech, state, weight(grammar, 1.0 - weights.otherSpeechGoesOn));
}

} // namespace

// States 0..n stand before each word and after the last; n + 1 + i is the other speech before word i.
fsg_model_t* sentenceGrammar(const QStringList& keys, const QSet<QString>& sayable, logmath_t* logMath,
                             const GrammarWeights& weights) {
    const int wordCount = int(keys.size());
    fsg_model_t* grammar = fsg_model_init("sentence", logMath, weights.languageWeight, 2 * wordCount + 2);
    grammar->start_state = 0;
    grammar->final_state = wordCount;
    for (int index = 0; index <= wordCount; ++index) {
        addOtherSpeech(grammar, index, wordCount + 1 + index, weights);
        if (index == wordCount)
            break;
        if (sayable.contains(keys[index]))
            fsg_model_trans_add(grammar, index, index + 1, 0,
                                fsg_model_word_add(grammar, keys[index].toUtf8().constData()));
        fsg_model_null_trans_add(grammar, index, index + 1, weight(grammar, weights.skip));
    }
    // The decoder follows one empty transition at a time: words left out in a row need their closure.
    glist_free(fsg_model_null_trans_closure(grammar, nullptr));
    return grammar;
}
