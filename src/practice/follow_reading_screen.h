#pragma once

// The follow-reading screen (object name "Form2"): each sentence shown and played, with time to repeat it.

#include "practice_screen.h"

class PictureButton;
class ScreenTimer;
class SentenceBox;

class FollowReadingScreen : public PracticeScreen {
    Q_OBJECT
public:
    explicit FollowReadingScreen(Services& services, QWidget* parent = nullptr);

protected:
    void setUp() override;
    void leave() override;
    QWidget* keyboardHome() const override;
    void showMessage(const QString& text) override;
    void startSentence() override;
    void stopLesson() override;
    void lessonEntered() override;

private:
    void buildControls();
    void settleReadCount();
    void setTimerIntervals();
    void advanceTick();
    void finishLesson();

    QLabel* startTimeLabel = nullptr;
    QLineEdit* readTimesBox = nullptr;
    QLineEdit* followTimesBox = nullptr;
    SentenceBox* sentenceBox = nullptr;
    PictureButton* startButton = nullptr;
    PictureButton* backButton = nullptr;
    PictureButton* nextLessonButton = nullptr;
    ScreenTimer* advanceTimer = nullptr;
    ScreenTimer* repeatTimer = nullptr;
};
