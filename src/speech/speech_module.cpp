// The speech module's entry, loaded by ModulePlayerFactory when the first lesson is to be listened to.
#include "speech/speech_scorer.h"
#include "speech/threaded_repetition_scorer.h"

// Null without the model: repetitions are then kept for playing back, never scored as if nothing was heard.
extern "C" Q_DECL_EXPORT RepetitionScorer* lexorinRepetitionScorer() {
    if (!SpeechScorer::modelInstalled()) {
        qWarning(
            "Lexorin: no English speech model in %s (package pocketsphinx-en-us): repetitions are not scored",
            qPrintable(SpeechScorer::installedModelFolder()));
        return nullptr;
    }
    return new ThreadedRepetitionScorer;
}
