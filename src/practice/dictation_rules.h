#pragma once

#include "typed_sentence.h"

#include <QString>

// A visit's dictation, character by character. The counts run on over every lesson of the visit.
class DictationRun {
public:
    // Replays of a sentence that cost nothing.
    static constexpr int freeReplays = 2;

    // Begins a sentence from its first character; keys count from now on. Replays already heard still count:
    // starting a lesson again does not give them back.
    void startSentence(const QString& sentence);
    // The lesson's next sentence, with its two free replays again.
    void nextSentence(const QString& sentence);
    // Keys no longer count: no sentence started yet, or the lesson is done.
    void stop() { running = false; }
    bool isRunning() const { return running; }

    // The next character is the sentence's own, taken when the key is that character as written or its
    // small letter (blanks, digits and signs exactly); a wrong key costs 3 points, and the third wrong key on
    // a character shows it. True when the key was right.
    bool typeKey(QChar key);
    // Where the next key goes, for the learning record: the key expected, the sentence and the index in it.
    QString expectedKey() const { return sentence.nextKey(); }
    const QString& sentenceText() const { return sentence.text(); }
    qsizetype sentencePosition() const { return sentence.characterPosition(); }
    // An automatic replay: the first two of a sentence are free, each later one costs 3 points.
    void replayed();
    bool sentenceComplete() const { return sentence.complete(); }
    QString boxText() const { return sentence.boxText(); }

    int correctCount() const { return correct; }
    int penaltyPoints() const { return penalty; }
    int replays() const { return replayCount; }
    int score() const;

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
