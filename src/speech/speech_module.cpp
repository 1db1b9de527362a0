// The speech module's entry, loaded by ModulePlayerFactory when the first lesson is to be listened to.
#include "speech/threaded_repetition_scorer.h"

extern "C" Q_DECL_EXPORT RepetitionScorer* lexorinRepetitionScorer() {
    return new ThreadedRepetitionScorer;
}
