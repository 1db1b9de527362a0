#pragma once

#include "typed_sentence.h"

#include <QString>

// Dictation of one lesson, character by character. The counts run on over every lesson of a visit.
class DictationEngine {
public:
    // Begins a sentence from its first character; keys count from now on.
    void startSentence(const QString& sentence);
    // Keys no longer count: no sentence started yet, or the lesson is done.
    void stop() { running = false; }
    bool isRunning() const { return running; }

    // The next character is the sentence's own, taken when the key is its small letter (or the same blank,
    // digit or sign); a wrong key costs 3 points, and the third wrong key on a character shows it.
    void typeKey(QChar key);
    // An automatic replay: the first two of a sentence are free, each later one costs 3 points.
    void replayed();
    // A new sentence of the lesson gets its two free replays again.
    void clearReplays() { replayCount = 0; }

    bool sentenceComplete() const { return sentence.complete(); }
    QString boxText() const { return sentence.boxText(); }

    int correctCount() const { return correct; }
    int penaltyPoints() const { return penalty; }
    int replays() const { return replayCount; }

private:
    TypedSentence sentence;
    bool running = false;
    int wrongTries = 0;
    int correct = 0;
    int penalty = 0;
    int replayCount = 0;
};

// The whole part of 100 × correct ÷ (correct + penalty); 0 when nothing was typed or charged.
int dictationScore(int correctCount, int penaltyPoints);

// The verdict shown for a score.
QString dictationVerdict(int score);

// Scores from 80 to 89 send the learner on to the next lesson on the next visit.
bool scoreMovesOn(int score);
