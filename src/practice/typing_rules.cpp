/*
 * Counts the keys a run takes and turns them into speeds and a grade. typeKey counts matching
 * keys, sampleSpeed averages them over the samples taken, and typingGrade compares a speed with a
 * best.
 */
#include "typing_rules.h"

#include <algorithm>

void TypingRun::startSentence(const QString& text) {
    sentence.start(text);
    running = true;
}

bool TypingRun::typeKey(QChar key) {
    if (!running || sentence.complete() || sentence.nextKey().toLower() != QString(key).toLower())
        return false;
    sentence.takeKey();
    ++correct;
    return true;
}

int TypingRun::sampleSpeed() {
    const int speed = typingSpeed(correct, ++samples);
    best = std::max(best, speed);
    shownBest = best;
    return speed;
}

void TypingRun::finishLesson() {
    stop();
    correct = 0;
    samples = 0;
    best = 0;
}

int typingSpeed(int correctChars, int speedTicks) {
    // sampleSpeed increments the tick count first, so it is at least 1; 100 characters over 4
    // ticks (20 s) gives 60000×100/(5000×4) = 300.
    return int((60000.0 * correctChars) / (5000.0 * speedTicks));
}

QString typingGrade(double speed, double best) {
    if (speed <= 0.7 * best)
        return QStringLiteral("成绩不佳。");
    if (speed <= 0.8 * best)
        return QStringLiteral("水平一般。");
    if (speed < 0.9 * best)
        return QStringLiteral("继续努力。");
    if (speed < best)
        return QStringLiteral("好成绩!");
    return QStringLiteral("高水平!!");
}
