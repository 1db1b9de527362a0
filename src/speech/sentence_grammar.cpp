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

// The states stand before each word of each pass and after the last (0 .. passes × words, one pass's end
// the next one's start); each has its own stretch of other speech after them.
fsg_model_t* repeatedSentenceGrammar(const std::vector<SentenceWays>& passes, logmath_t* logMath,
                                     const GrammarWeights& weights) {
    const int wordCount = passes.empty() ? 0 : int(passes.front().size());
    const int lastState = int(passes.size()) * wordCount;
    fsg_model_t* grammar = fsg_model_init("sentence", logMath, weights.languageWeight, 2 * (lastState + 1));
    grammar->start_state = 0;
    grammar->final_state = lastState;
    for (int state = 0; state <= lastState; ++state)
        addOtherSpeech(grammar, state, lastState + 1 + state, weights);
    for (size_t pass = 0; pass < passes.size(); ++pass) {
        const int first = int(pass) * wordCount;
        if (pass > 0)
            fsg_model_null_trans_add(grammar, first, lastState, weight(grammar, 1.0 - weights.laterPass));
        for (int index = 0; index < wordCount; ++index) {
            for (const WordWay& way : passes[pass][size_t(index)])
                fsg_model_trans_add(grammar, first + index, first + index + 1,
                                    weight(grammar, way.probability),
                                    fsg_model_word_add(grammar, way.name.constData()));
            double leftOut = weights.skip;
            for (int end = index + 1; end <= wordCount; ++end) {
                fsg_model_null_trans_add(grammar, first + index, first + end, weight(grammar, leftOut));
                leftOut *= weights.skipGoesOn;
            }
        }
    }
    // The decoder follows one empty transition at a time: a pass left out after words left out needs the
    // closure.
    glist_free(fsg_model_null_trans_closure(grammar, nullptr));
    return grammar;
}
