/*
 * Declares the typing practice window. It owns its PracticeLesson, a TypingEngine and the
 * key-sound MediaPlayer, and keeps a reference to the shared Services. The speed counters and the
 * quitting flag below carry state between key presses, timer samples and the finish of a lesson,
 * and quitting decides which signal leaves the screen.
 */
#pragma once

// Form4: the typing screen.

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

class Form4 : public PracticeWindow {
    Q_OBJECT
public:
    explicit Form4(Services& services, QWidget* parent = nullptr);
    // Defined in the source file, where MediaPlayer is a complete type, as std::unique_ptr needs
    // in order to delete it.
    ~Form4() override;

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
    TypingEngine engine;
    bool activatedOnce = false;
    // Set only by the exit button, so closing through the back button returns to the menu.
    bool quitting = false;
    // Characters the engine accepted since the lesson began; shown in Label11 and used by
    // speedSample.
    int correctCharCount = 0;
    // Starts at 1 and goes back to 1 after each lesson; speedSample raises it once per Timer2
    // tick.
    int speedTicks = 1;
    // Highest sampled speed in this lesson; lessonComplete compares it with the stored record and
    // then zeroes it.
    double maxSpeed = 0;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* Text3 = nullptr;
    SentenceBox* Text1 = nullptr;
    AnswerBox* Text2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    PictureButton* Command1 = nullptr;
    PictureButton* Command2 = nullptr;
    PictureButton* Command3 = nullptr;
    PictureButton* Command4 = nullptr;
    PictureButton* Command5 = nullptr;
    ScreenTimer* Timer1 = nullptr;
    ScreenTimer* Timer2 = nullptr;
};
