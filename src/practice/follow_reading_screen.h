#pragma once

// The follow-reading screen (object name "Form2"): each sentence shown and played, with time to repeat it.

#include "practice_count.h"
#include "practice_lesson.h"
#include "practice_screen.h"

class PictureButton;
class QLabel;
class QLineEdit;
class ScreenTimer;
class SentenceBox;
struct Services;

class FollowReadingScreen : public PracticeWindow {
    Q_OBJECT
public:
    explicit FollowReadingScreen(Services& services, QWidget* parent = nullptr);

protected:
    void activated() override;
    void leave() override;
    QWidget* keyboardHome() const override;

private:
    void buildControls();
    void setUp();
    bool positionAtLesson();
    void startSentence();
    void setTimerIntervals();
    void repeatTick();
    void advanceTick();
    void finishLesson();
    void nextLesson();
    bool lessonBoxKey(QChar key);
    void stopLesson();
    bool canPractise() const;
    QString readTimesKey() const;

    Services& services;
    PracticeLesson lesson;
    PracticeCount practiceCount;
    bool activatedOnce = false;

    QLabel* startTimeLabel = nullptr;
    QLabel* lessonRangeLabel = nullptr;
    QLabel* progressLabel = nullptr;
    QLabel* practiceCountLabel = nullptr;
    QLineEdit* readTimesBox = nullptr;
    QLineEdit* lessonBox = nullptr;
    QLineEdit* followTimesBox = nullptr;
    SentenceBox* sentenceBox = nullptr;
    PictureButton* startButton = nullptr;
    PictureButton* backButton = nullptr;
    PictureButton* nextLessonButton = nullptr;
    ScreenTimer* advanceTimer = nullptr;
    ScreenTimer* repeatTimer = nullptr;
};
