#pragma once

// The listening dictation screen (object name "Form5"): type what you hear, for a score.

#include "dictation_rules.h"
#include "practice_count.h"
#include "practice_lesson.h"
#include "practice_screen.h"

class AnswerBox;
class PictureButton;
class QLabel;
class QLineEdit;
class QSlider;
class ScreenTimer;
struct Services;

class DictationScreen : public PracticeWindow {
    Q_OBJECT
public:
    explicit DictationScreen(Services& services, QWidget* parent = nullptr);

protected:
    void activated() override;
    void leave() override;
    QWidget* keyboardHome() const override;

private:
    void buildControls();
    void buildButtons();
    void setUp();
    bool positionAtLesson();
    void start();
    void playCurrentSentence();
    void typeKey(QChar key);
    void replay();
    void finishLesson();
    void pauseOrContinue();
    void nextLesson();
    bool lessonBoxKey(QChar key);
    void sliderChanged(int seconds);
    void showMessage(const QString& text);
    QString lessonKey() const;

    Services& services;
    PracticeLesson lesson;
    DictationRun run;
    PracticeCount practiceCount;
    bool activatedOnce = false;

    QLabel* startTimeLabel = nullptr;
    QLabel* practiceCountLabel = nullptr;
    QLabel* scoreLabel = nullptr;
    QLabel* recordLabel = nullptr;
    QLabel* progressLabel = nullptr;
    QLabel* lessonRangeLabel = nullptr;
    QLabel* messageLabel = nullptr;
    QLineEdit* lessonBox = nullptr;
    AnswerBox* answerBox = nullptr;
    QSlider* pauseSlider = nullptr;
    PictureButton* backButton = nullptr;
    PictureButton* startButton = nullptr;
    PictureButton* pauseButton = nullptr;
    PictureButton* nextLessonButton = nullptr;
    ScreenTimer* replayTimer = nullptr;
};
