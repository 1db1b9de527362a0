#pragma once

#include "content/spoken_score.h"

#include <QObject>
#include <QStringList>
#include <vector>

// Scores the learner's spoken repetitions off the user-interface thread: which words of a sentence the
// recogniser heard. One serves the whole program run, since loading the recogniser takes a while; each
// request is answered once, in order, by `scored` or `pauseScored` on the thread that asked.
class RepetitionScorer : public QObject {
    Q_OBJECT
public:
    // Makes the words of a lesson's sentences known ahead of its first repetition.
    virtual void prepare(const QStringList& sentences) = 0;
    // Asks for the score of one repetition (mono 16-bit samples at 16 kHz); returns the ticket its answer
    // carries, unique for the program run.
    virtual int score(const QString& sentence, std::vector<qint16> samples) = 0;
    // Asks what was said in one whole pause in which the learner was asked to repeat the sentence
    // `repetitions` times (said fewer or more times is normal). Answered once by `pauseScored`.
    virtual int scorePause(const QString& sentence, std::vector<qint16> samples, int repetitions) = 0;

Q_SIGNALS:
    void scored(int ticket, const SpokenScore& score);
    // One SpokenScore per repetition heard, in the order said; empty when none was heard.
    void pauseScored(int ticket, const std::vector<SpokenScore>& repetitions);
};
