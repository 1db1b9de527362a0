#pragma once

#include "practice_session.h"

class ScreenTimer;

// What the follow-reading practice shows beyond every practice's.
class FollowReadingView : public virtual PracticeView {
public:
    virtual void showSentence(const QString& text) = 0;
    // How often each sentence is played (朗读遍数) and repeated aloud (跟读遍数).
    virtual void showReadTimes(const QString& text) = 0;
    virtual void showFollowTimes(const QString& text) = 0;
};

// Follow-reading: each sentence is shown and played 朗读遍数 times, with room to repeat it 跟读遍数 times,
// then the next one comes; a finished lesson counts the plays and leads to the next lesson on the next visit.
class FollowReadingSession : public PracticeSession {
    Q_OBJECT
public:
    FollowReadingSession(Services& services, FollowReadingView& view, QObject* parent);

    void start() override;
    // The two count boxes as the learner has typed them.
    void readTimesEdited(const QString& text) { readTimes = text; }
    void followTimesEdited(const QString& text) { followTimes = text; }
    KeyboardPlace keyboardHome() const override;

protected:
    void setUp() override;
    void startSentence() override;
    void stopLesson() override;
    void lessonEntered() override;
    void finishLeaving() override;

private:
    void settleReadCount();
    void setTimerIntervals();
    void advanceTick();
    void finishLesson();

    FollowReadingView& followView;
    QString readTimes = QStringLiteral("1");
    QString followTimes = QStringLiteral("1");
    ScreenTimer* advanceTimer = nullptr;
    ScreenTimer* repeatTimer = nullptr;
};
