#pragma once

#include "practice_session.h"
#include "typing_rules.h"

#include <memory>

class MediaPlayer;
class ScreenTimer;

// What the typing practice shows beyond every practice's.
class TypingView : public virtual PracticeView {
public:
    virtual void showSentence(const QString& text) = 0;
    virtual void showTyped(const QString& text) = 0;
    virtual void showCorrectCount(const QString& text) = 0;
    // The last speed sample, and the best of the visit.
    virtual void showSpeed(int speed, const QString& bestText) = 0;
    // The best speed ever.
    virtual void showRecord(const QString& text) = 0;
    // The grade of a complete lesson; an empty text takes it away.
    virtual void showGrade(const QString& text) = 0;
    virtual void showEndTime(const QString& text) = 0;
    // A short sign that a key was wrong.
    virtual void showWrongKey(bool shown) = 0;
};

// Copy-typing: the sentence replays every length plus four seconds while the learner types it; the speed is
// sampled every five seconds; a complete lesson counts, keeps the best speed ever and is graded against it.
class TypingSession : public PracticeSession {
    Q_OBJECT
public:
    TypingSession(Services& services, TypingView& view, QObject* parent);
    ~TypingSession() override;

    void start() override;
    void nextLesson() override;
    void typeKey(QChar key);
    // The key sound is on while the button stays pressed.
    void switchKeySound(bool on);
    KeyboardPlace keyboardHome() const override;

protected:
    void setUp() override;
    void startSentence() override;
    void stopLesson() override;
    void finishLeaving() override;

private:
    void playKeySound();
    void speedSample();
    void lessonComplete();
    void showGrade(double speed);
    void showWrongKey(bool shown);

    TypingView& typingView;
    std::unique_ptr<MediaPlayer> keySoundPlayer;
    TypingRun run;
    // The best speed ever as the record shows it: read at set-up, caught up with at a grade.
    QString recordShown;
    ScreenTimer* replayTimer = nullptr;
    ScreenTimer* speedTimer = nullptr;
    ScreenTimer* wrongKeyTimer = nullptr;
};
