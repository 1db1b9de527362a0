#pragma once

#include "dictation_rules.h"
#include "practice_session.h"

class ScreenTimer;

// What the dictation practice shows beyond every practice's.
class DictationView : public virtual PracticeView {
public:
    virtual void showTyped(const QString& text) = 0;
    virtual void showScore(const QString& text) = 0;
    // The best score of the lesson being practised.
    virtual void showLessonRecord(const QString& text) = 0;
    virtual void showPauseSeconds(int seconds) = 0;
};

// Listening dictation: the sentence replays after its length plus the learner's pause; keys are judged
// character by character; a finished lesson is scored, counted, kept as the lesson's best and, with a score
// that moves on, leads to the next lesson on the next visit.
class DictationSession : public PracticeSession {
    Q_OBJECT
public:
    DictationSession(Services& services, DictationView& view, QObject* parent);

    void start() override;
    void typeKey(QChar key);
    // 暂停/继续: stops the replays and the sound, or replays at once and goes on.
    void pauseOrContinue();
    void setPauseSeconds(int seconds);
    KeyboardPlace keyboardHome() const override;

protected:
    void setUp() override;
    void beginLesson() override;
    void startSentence() override;
    void stopLesson() override;
    void finishLeaving() override;

private:
    void showLessonRecord();
    void playCurrentSentence();
    void replay();
    void finishLesson();

    DictationView& dictationView;
    DictationRun run;
    int pauseSeconds = 6;
    ScreenTimer* replayTimer = nullptr;
};
