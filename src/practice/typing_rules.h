#pragma once

#include "typed_sentence.h"

#include <QString>

// A visit's copy-typing. A key is taken when it matches the next character, whatever the case of either; the
// box then shows the sentence's own character. The speed counters run on across sentences, restarts and
// lesson changes; only a complete lesson begins them again.
class TypingRun {
public:
    // Begins the sentence from its first character; keys count from now on.
    void startSentence(const QString& sentence);
    bool isRunning() const { return running; }

    // True when the key was taken.
    bool typeKey(QChar key);
    // The key that the next keystroke should be; empty past the sentence's end.
    QString expectedKey() const { return sentence.nextKey(); }
    bool sentenceComplete() const { return sentence.complete(); }
    QString boxText() const { return sentence.boxText(); }
    int correctCount() const { return correct; }

    // A speed sample, taken every 5 s: characters per minute since counting began. The best is kept.
    int sampleSpeed();
    // The best speed as last sampled: a complete lesson leaves it shown until the next sample.
    int bestSpeed() const { return shownBest; }

    // Keys no longer count; with a complete lesson the speed counters begin again.
    void stop() { running = false; }
    void finishLesson();

private:
    TypedSentence sentence;
    bool running = false;
    int correct = 0;
    int samples = 0;
    int best = 0;
    int shownBest = 0;
};

// Characters per minute, averaged over the speed samples since counting began (one sample every 5 s).
int typingSpeed(int correctChars, int speedTicks);

// The grade of a run's highest speed against the best speed ever.
QString typingGrade(double speed, double best);
