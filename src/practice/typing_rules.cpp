#include "typing_rules.h"

void TypingEngine::startSentence(const QString& text) {
    sentence = text;
    position = 0;
    running = true;
}

bool TypingEngine::typeKey(QChar key) {
    if (!running || position >= sentence.size())
        return false;
    if (sentence.at(position).toLower() != key.toLower())
        return false;
    ++position;
    return true;
}

int typingSpeed(int correctChars, int speedTicks) {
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
