#pragma once

// The listening dictation screen (object name "Form5"): type what you hear, for a score.

#include "dictation_rules.h"
#include "practice_screen.h"

class AnswerBox;
class PictureButton;
class QSlider;
class ScreenTimer;

class DictationScreen : public PracticeScreen {
    Q_OBJECT
public:
    explicit DictationScreen(Services& services, QWidget* parent = nullptr);

protected:
    void setUp() override;
    void everyActivation() override;
    void leave() override;
    QWidget* keyboardHome() const override;
    void showMessage(const QString& text) override;
    void beginLesson() override;
    void startSentence() override;
    void stopLesson() override;

private:
    void buildControls();
    void buildButtons();
    void showLessonRecord();
    void playCurrentSentence();
    void typeKey(QChar key);
    void replay();
    void finishLesson();
    void pauseOrContinue();
    void sliderChanged(int seconds);

    DictationRun run;

    QLabel* startTimeLabel = nullptr;
    QLabel* scoreLabel = nullptr;
    QLabel* recordLabel = nullptr;
    QLabel* messageLabel = nullptr;
    AnswerBox* answerBox = nullptr;
    QSlider* pauseSlider = nullptr;
    PictureButton* backButton = nullptr;
    PictureButton* startButton = nullptr;
    PictureButton* pauseButton = nullptr;
    PictureButton* nextLessonButton = nullptr;
    ScreenTimer* replayTimer = nullptr;
};
