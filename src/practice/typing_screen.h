#pragma once

// The typing screen (object name "Form4"): copy-type each sentence while it replays.

#include "practice_count.h"
#include "practice_lesson.h"
#include "practice_screen.h"
#include "typing_rules.h"

#include <memory>

class AnswerBox;
class MediaPlayer;
class PictureButton;
class QLabel;
class QLineEdit;
class QProgressBar;
class ScreenTimer;
class SentenceBox;
struct Services;

class TypingScreen : public PracticeWindow {
    Q_OBJECT
public:
    explicit TypingScreen(Services& services, QWidget* parent = nullptr);
    ~TypingScreen() override;

Q_SIGNALS:
    // The screen has let go of the lesson file and the learner wants to leave the program.
    void quitProgram();

protected:
    void activated() override;
    void leave() override;
    QWidget* keyboardHome() const override;

private:
    void buildControls();
    void buildButtons();
    void setUp();
    bool positionAtLesson();
    void startSentence();
    void typeKey(QChar key);
    void playKeySound();
    void speedSample();
    void lessonComplete();
    void showGrade(double speed);
    void nextLesson();
    bool lessonBoxKey(QChar key);
    void stopLesson();
    void keySoundOn();
    bool canPractise() const;
    QString typeTimesKey() const;

    Services& services;
    PracticeLesson lesson;
    std::unique_ptr<MediaPlayer> keySoundPlayer;
    TypingRun run;
    PracticeCount practiceCount;
    // The best speed ever as the history label shows it: read at set-up, caught up with at a grade.
    QString recordShown;
    bool activatedOnce = false;
    bool quitting = false;

    QLabel* startTimeLabel = nullptr;
    QLabel* speedLabel = nullptr;
    QLabel* endTimeLabel = nullptr;
    QLabel* bestSpeedLabel = nullptr;
    QLabel* recordLabel = nullptr;
    QLabel* lessonRangeLabel = nullptr;
    QLabel* progressLabel = nullptr;
    QLabel* gradeLabel = nullptr;
    QLabel* correctCountLabel = nullptr;
    QLabel* practiceCountLabel = nullptr;
    QLineEdit* lessonBox = nullptr;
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
};
