#pragma once

#include "content/spoken_score.h"
#include "history/practice_record.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <memory>
#include <vector>

class Microphone;
class MediaPlayerFactory;
class RepetitionScorer;
class ScreenTimer;
class TimerSource;

// What the follow-reading screen shows of the listening.
class ListeningView {
public:
    virtual ~ListeningView() = default;
    // How loud the learner is, 0 to 1: 0 outside the pauses.
    virtual void showVoiceLevel(double level) = 0;
    // What the recogniser heard of the latest repetition; a score of no sentence takes it away.
    virtual void showWordsHeard(const SpokenScore& score) = 0;
    // Said once when the learner cannot be heard: no microphone, no sound server, access refused.
    virtual void showCannotHear() = 0;
};

// A sentence of the lesson as the listener needs it: its place, what is said, what is shown, its model.
struct ListenedSentence {
    int index = 0;
    QString said;
    QString shown;
    QByteArray model;
};

// The learner's last repetition of a sentence, kept for playing back until the lesson changes, with what the
// recogniser heard of it once that is known.
struct KeptRepetition {
    ListenedSentence sentence;
    std::vector<qint16> voice;
    SpokenScore score;
};

// Listens to the learner during the pauses of follow-reading. The microphone stays open for the whole
// drill (the sound system may take a second or two to deliver its first samples); the samples of each pause
// are taken from its stream, the rest dropped. Each repetition is scored off the user-interface thread;
// nothing is written to disk.
class RepetitionListener : public QObject {
    Q_OBJECT
public:
    RepetitionListener(MediaPlayerFactory& players, TimerSource& timers, ListeningView& view,
                       QObject* parent);
    ~RepetitionListener() override;

    // Lets the recogniser learn the lesson's words while the learner gets ready.
    void prepare(const QStringList& sentences);
    // Opens the microphone for a drill; without one the drill goes on unheard, said once.
    void startDrill();
    // A sentence's model starts playing: after lengthMs come `repetitions` pauses, pauseMs in all.
    void modelStarted(const ListenedSentence& sentence, qint64 lengthMs, qint64 pauseMs, int repetitions);
    // Ends the repetition being heard, if any: the model plays again, the next sentence comes, or the drill
    // stops.
    void endRepetition();
    // Closes the microphone; the kept repetitions stay.
    void stopDrill();
    // A new lesson: the kept repetitions and the words heard go.
    void forget();

    bool isScoring() const { return !waiting.isEmpty(); }
    // Oldest first, one per sentence.
    QList<KeptRepetition> keptRepetitions() const;

Q_SIGNALS:
    void repetitionScored(const SpokenRepetition& repetition);
    // No score is awaited any more.
    void scoringDone();

private:
    void pauseTick();
    void beginRepetition();
    void finishRepetition();
    void scored(int ticket, const SpokenScore& score);
    void microphoneEnded();
    void tellCannotHear();

    MediaPlayerFactory& players;
    ListeningView& view;
    std::unique_ptr<Microphone> microphone;
    RepetitionScorer* scorer = nullptr;
    ScreenTimer* pauseTimer = nullptr;
    ListenedSentence current;
    int repetitionsLeft = 0;
    int repetitionMs = 0;
    bool hearing = false;
    bool cannotHearTold = false;
    QHash<int, KeptRepetition> kept;
    // Tickets of the scores awaited, with the place of the sentence each scores.
    QHash<int, int> waiting;
};
