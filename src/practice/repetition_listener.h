#pragma once

#include "content/spoken_score.h"
#include "history/practice_record.h"
#include "model_echo.h"
#include "voice_activity.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

class Microphone;
class MediaPlayerFactory;
class RepetitionScorer;
class ScreenTimer;
class TimerSource;

// Why a pause could not be judged fairly, beside what was heard.
enum class InputTrouble { None, TooLoud, TooNoisy };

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
    // The latest pause's input was clipped or the room too loud; None takes the word away.
    virtual void showInputTrouble(InputTrouble trouble) = 0;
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
// drill (the sound system may take a second or two to deliver its first samples). A pause is placed on the
// microphone's own clock: it runs from the model's end to the next model, and is heard once the sound of
// its last moment has come through, however late the sound system delivers it. The whole pause is scored
// at once, off the user-interface thread; each repetition found in it is one repetition, wherever and
// however often it was said. When the learner stops speaking, the pause so far is scored too, so that the
// verdict shows while the pause runs. Nothing is written to disk.
class RepetitionListener : public QObject {
    Q_OBJECT
public:
    RepetitionListener(MediaPlayerFactory& players, TimerSource& timers, ListeningView& view,
                       QObject* parent);
    ~RepetitionListener() override;

    // How often the microphone's samples are taken and looked at.
    static constexpr int listenIntervalMs = 50;
    // How long a pause waits for its last sound at most: a stream that lost samples never delivers it.
    static constexpr int longestWaitMs = 3000;

    // Lets the recogniser learn the lesson's words while the learner gets ready.
    void prepare(const QStringList& sentences);
    // Opens the microphone for a drill; without one the drill goes on unheard, said once.
    void startDrill();
    // A sentence's model starts playing: after lengthMs comes a pause of pauseMs for `repetitions`
    // repetitions.
    void modelStarted(const ListenedSentence& sentence, qint64 lengthMs, qint64 pauseMs, int repetitions);
    // Ends the pause being heard, if any: the model plays again, the next sentence comes, or the drill
    // stops.
    void endRepetition();
    // Closes the microphone once the pauses ended have been heard to their end; the kept repetitions stay.
    void stopDrill();
    // A new lesson: the kept repetitions and the words heard go.
    void forget();
    // The sentence the screen shows between drills: only its verdict is shown.
    void sentenceShown(int index) { shownIndex = index; }

    // A pause still to be heard to its end or scored.
    bool isScoring() const;
    // Oldest first, one per sentence.
    QList<KeptRepetition> keptRepetitions() const;
    // Repetitions kept before, back for playing.
    void restore(const QList<KeptRepetition>& repetitions);

Q_SIGNALS:
    void repetitionScored(const SpokenRepetition& repetition);
    // A pause's repetition is kept for playing back.
    void repetitionKept();
    // No score is awaited any more.
    void scoringDone();

private:
    // A model playing, as the microphone hears it from its start: through loudspeakers it reaches the
    // microphone too.
    struct ModelPlayed {
        qint64 from = 0;
        std::vector<qint16> model;
        std::vector<qint16> heard;
    };
    struct Pause {
        ListenedSentence sentence;
        int repetitions = 0;
        // Stream positions; the end is unknown while the pause runs.
        qint64 start = 0;
        std::optional<qint64> end;
        std::vector<qint16> samples;
        // The learner was still speaking when the pause ended: its last repetition is cut short.
        bool cutShort = false;
        // Something louder than the room was heard in it.
        bool spoke = false;
        int waitedMs = 0;
        // What was asked when the learner stopped: the pause's answer too unless more was said after it.
        int earlyTicket = 0;
        std::optional<std::vector<SpokenScore>> earlyAnswer;
        // The model before it, heard until the pause's first samples come; then what of it reaches the pause
        // is known and taken out.
        qint64 modelFrom = 0;
        std::optional<ModelPlayed> model;
        ModelEcho echo;
    };
    struct Request {
        ListenedSentence sentence;
        std::vector<qint16> samples;
        bool cutShort = false;
        bool spoke = false;
        // False for the verdict shown while the pause runs, true for the one that counts.
        bool final = false;
    };

    void modelEnded();
    void listenTick();
    void hear(const std::vector<qint16>& samples, qint64 endPosition);
    std::optional<bool> hearPause(Pause& pause, std::span<const qint16> samples, qint64 startPosition);
    const std::vector<qint16>& modelSamples(const ListenedSentence& sentence);
    void learnerStopped();
    void forgetEarlyAnswer(Pause& pause);
    void closePause(Pause pause);
    bool heardToItsEnd(const Pause& pause) const;
    void pauseScored(int ticket, const std::vector<SpokenScore>& repetitions);
    void earlyAnswered(int ticket, const std::vector<SpokenScore>& repetitions);
    void tellWhenScoringDone();
    void finish(const Request& request, const std::vector<SpokenScore>& repetitions);
    void show(const ListenedSentence& sentence, const std::vector<SpokenScore>& repetitions);
    void tellInputTrouble();
    void stopWhenHeard();
    void microphoneEnded();
    void reopenLostMicrophone();
    void tellCannotHear();

    MediaPlayerFactory& players;
    ListeningView& view;
    std::unique_ptr<Microphone> microphone;
    RepetitionScorer* scorer = nullptr;
    ScreenTimer* pauseTimer = nullptr;
    ScreenTimer* listenTimer = nullptr;
    VoiceActivity voice;
    ListenedSentence next;
    int nextRepetitions = 0;
    std::optional<ModelPlayed> playing;
    // The latest model at the microphone's rate, decoded once for all its plays.
    QByteArray decodedRecording;
    std::vector<qint16> decodedModelSamples;
    std::optional<Pause> running;
    std::vector<Pause> ending;
    int shownIndex = -1;
    // The words line holds a verdict, which goes when the next sentence comes; a notice stays.
    bool verdictShown = false;
    bool stopping = false;
    // Between startDrill and stopDrill.
    bool drilling = false;
    bool cannotHearTold = false;
    QHash<int, KeptRepetition> kept;
    QHash<int, Request> waiting;
};
