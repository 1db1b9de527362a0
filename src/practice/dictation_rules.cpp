/*
 * Scores a dictation run. Each right key adds one to the correct count. Each wrong key, and each
 * replay after the two free ones, adds three penalty points. The score is the share of correct
 * keys in the sum of both, and the verdict and move-on checks read that score in bands.
 */
#include "dictation_rules.h"

namespace {
constexpr int pointsPerFault = 3;
constexpr int triesBeforeShowing = 3;
} // namespace

void DictationRun::startSentence(const QString& text) {
    sentence.start(text);
    running = true;
}

void DictationRun::nextSentence(const QString& text) {
    replayCount = 0;
    startSentence(text);
}

int DictationRun::score() const {
    return dictationScore(correct, penalty);
}

bool DictationRun::typeKey(QChar key) {
    if (!running)
        return false;
    const QString expected = sentence.nextKey();
    // Typing a letter as written is never wrong; a capital where the sentence has a small letter is.
    if (expected == QString(key) || expected.toLower() == QString(key)) {
        // Clearing the count here means the three tries apply to each character on its own.
        wrongTries = 0;
        ++correct;
        sentence.takeKey();
        return true;
    }
    penalty += pointsPerFault;
    if (++wrongTries < triesBeforeShowing)
        return false;
    // After three wrong keys on one character (9 points), the sentence shows it with no correct
    // count, and the tries start again from zero.
    wrongTries = 0;
    sentence.takeCharacter();
    return false;
}

void DictationRun::replayed() {
    if (++replayCount > freeReplays)
        penalty += pointsPerFault;
}

int dictationScore(int correctCount, int penaltyPoints) {
    const int total = correctCount + penaltyPoints;
    // For example, 40 correct and 10 penalty give 100×40/50 = 80; integer division rounds down, so
    // 2 correct and 1 penalty give 66.
    return total == 0 ? 0 : 100 * correctCount / total;
}

QString dictationVerdict(int score) {
    if (score <= 60)
        return QStringLiteral("成绩不佳,应该先练练打字。");
    if (score <= 79)
        return QStringLiteral("还要努力,建议继续学习本课。");
    if (score <= 89)
        return QStringLiteral("好成绩,欢迎进入下一课学习!");
    return QStringLiteral("高水平，是不是课程太简单了。");
}

bool scoreMovesOn(int score) {
    return score >= 80 && score <= 89;
}
