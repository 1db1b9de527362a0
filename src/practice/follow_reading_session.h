#pragma once

#include "follow_timing.h"
#include "own_voice_playback.h"
#include "practice_session.h"
#include "repetition_listener.h"

class ScreenTimer;

// What the follow-reading practice shows beyond every practice's.
class FollowReadingView : public virtual PracticeView, public ListeningView {
public:
    virtual void showSentence(const QString& text) = 0;
    // How often each sentence is played (朗读遍数) and repeated aloud (跟读遍数).
    virtual void showReadTimes(const QString& text) = 0;
    virtual void showFollowTimes(const QString& text) = 0;
    // Whether the learner's own repetitions can be played back (回放): between drills, once there are any.
    virtual void enableOwnPlayback(bool enabled) = 0;
    // 回放 has started: the model of the sentence at this place (from 1) in the lesson, then the learner.
    virtual void showPlayingBack(int sentenceNumber) = 0;
};

// Follow-reading: each sentence is shown and played 朗读遍数 times, with room to repeat it 跟读遍数 times,
// then the next one comes; a finished lesson counts the plays and leads to the next lesson on the next visit.
// The learner is listened to in the pauses; between drills each sentence's last repetition can be heard
// after its model.
class FollowReadingSession : public PracticeSession {
    Q_OBJECT
public:
    FollowReadingSession(Services& services, FollowReadingView& view, QObject* parent);

    void start() override;
    // The two count boxes as the learner has typed them.
    void readTimesEdited(const QString& text) { readTimes = text; }
    void followTimesEdited(const QString& text) { followTimes = text; }
    KeyboardPlace keyboardHome() const override;

    // The model and then the learner's last repetition of the sentence shown.
    void playOwnVoice();
    // Shows the sentence before (-1) or after (+1) the one shown among those repeated, with what was heard.
    void showRepeatedSentence(int step);

protected:
    void setUp() override;
    void beginLesson() override;
    void startSentence() override;
    void stopLesson() override;
    void lessonEntered() override;
    void finishLeaving() override;

private:
    void settleReadCount();
    void setTimerIntervals();
    void replayTick();
    void listenAfterModel();
    void advanceTick();
    void finishLesson();
    void endDrill();
    void showRepetitionsKept();
    void takeKeptRepetitions(int lessonShown);
    bool drillRunning() const;

    FollowReadingView& followView;
    QString readTimes = QStringLiteral("1");
    QString followTimes = QStringLiteral("1");
    ScreenTimer* advanceTimer = nullptr;
    ScreenTimer* repeatTimer = nullptr;
    RepetitionListener* listener = nullptr;
    OwnVoicePlayback ownVoice;
    ListenedSentence sentenceHeard;
    qint64 modelLength = 0;
    FollowTiming timing;
    // Which of the repeated sentences is shown between drills, and the lesson they were said in.
    int repeatedShown = 0;
    LessonNumber repeatedLesson;
};
