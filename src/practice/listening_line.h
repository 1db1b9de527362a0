#pragma once

#include "content/spoken_score.h"
#include "repetition_listener.h"

#include <QRect>
#include <QString>

class QLabel;
class QProgressBar;
class QWidget;

// What a screen that listens shows of it, at the foot of its sentence box: the words the recogniser heard
// (the words not heard marked), the voice's level along the box's lower edge, and a word on input trouble.
class ListeningLine {
public:
    // Object names of the three controls.
    static constexpr char wordsHeardName[] = "wordsHeard";
    static constexpr char voiceLevelName[] = "voiceLevel";
    static constexpr char inputTroubleName[] = "inputTrouble";

    ListeningLine(QWidget* parent, QRect sentencePlace);

    // The meter and the words shown only where the learner is listened to.
    void setShown(bool shown);
    void showVoiceLevel(double level);
    void showWordsHeard(const SpokenScore& score);
    void showCannotHear();
    void showInputTrouble(InputTrouble trouble);
    // Any other word on the line, as rich text and as a screen reader says it; empty takes the line away.
    void showWordsLine(const QString& html, const QString& said);

private:
    QLabel* wordsHeardLabel = nullptr;
    QProgressBar* voiceLevelMeter = nullptr;
    QLabel* inputTroubleLabel = nullptr;
};
