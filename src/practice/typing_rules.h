#pragma once

#include "typed_sentence.h"

#include <QString>

// Copy-typing of one sentence: a key is taken when it matches the next character, whatever the case of
// either; the box then shows the sentence's own character.
class TypingEngine {
public:
    // Begins the sentence from its first character; keys count from now on.
    void startSentence(const QString& sentence);
    // Keys no longer count (no sentence started yet, or the lesson is complete).
    void stop() { running = false; }
    bool isRunning() const { return running; }

    // True when the key was taken.
    bool typeKey(QChar key);
    bool sentenceComplete() const { return sentence.complete(); }
    QString boxText() const { return sentence.boxText(); }

private:
    TypedSentence sentence;
    bool running = false;
};

// Characters per minute, averaged over the speed samples since counting began (one sample every 5 s).
int typingSpeed(int correctChars, int speedTicks);

// The grade of a run's highest speed against the best speed ever.
QString typingGrade(double speed, double best);
