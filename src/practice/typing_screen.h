#pragma once

// The typing screen (object name "Form4"): copy-type each sentence while it replays.

#include "practice_screen.h"
#include "typing_rules.h"

#include <memory>

class AnswerBox;
class MediaPlayer;
class PictureButton;
class QProgressBar;
class ScreenTimer;
class SentenceBox;

class TypingScreen : public PracticeScreen {
    Q_OBJECT
public:
    explicit TypingScreen(Services& services, QWidget* parent = nullptr);
    ~TypingScreen() override;

Q_SIGNALS:
    // The screen has let go of the lesson file and the learner wants to leave the program.
    void quitProgram();

protected:
    void setUp() override;
    void everyActivation() override;
    void leave() override;
    QWidget* keyboardHome() const override;
    void showMessage(const QString& text) override;
    void startSentence() override;
    void stopLesson() override;

private:
    void buildControls();
    void buildButtons();
    void typeKey(QChar key);
    void playKeySound();
    void speedSample();
    void lessonComplete();
    void showGrade(double speed);
    void switchKeySound(bool on);
    void showWrongKey(bool shown);

    std::unique_ptr<MediaPlayer> keySoundPlayer;
    TypingRun run;
    // The best speed ever as the history label shows it: read at set-up, caught up with at a grade.
    QString recordShown;
    bool quitting = false;

    QLabel* startTimeLabel = nullptr;
    QLabel* speedLabel = nullptr;
    QLabel* endTimeLabel = nullptr;
    QLabel* bestSpeedLabel = nullptr;
    QLabel* recordLabel = nullptr;
    QLabel* gradeLabel = nullptr;
    QLabel* correctCountLabel = nullptr;
    SentenceBox* sentenceBox = nullptr;
    AnswerBox* answerBox = nullptr;
    QProgressBar* speedBar = nullptr;
    PictureButton* backButton = nullptr;
    PictureButton* startButton = nullptr;
    PictureButton* nextLessonButton = nullptr;
    PictureButton* keySoundButton = nullptr;
    PictureButton* exitButton = nullptr;
    ScreenTimer* replayTimer = nullptr;
    ScreenTimer* speedTimer = nullptr;
    ScreenTimer* wrongKeyTimer = nullptr;
};
