/*
 * Declares the dictation window, which owns a PracticeLesson and a DictationEngine and keeps a
 * reference to the shared Services. Timer1 both schedules replays and, by being on or off, marks a
 * running lesson as playing or paused, while Slider1 supplies the pause that is added to each
 * recording's length.
 */
#pragma once

// Form5: the listening dictation screen.

#include "dictation_rules.h"
#include "practice_lesson.h"
#include "practice_screen.h"

class AnswerBox;
class PictureButton;
class QLabel;
class QLineEdit;
class QSlider;
class ScreenTimer;
struct Services;

class Form5 : public PracticeWindow {
    Q_OBJECT
public:
    explicit Form5(Services& services, QWidget* parent = nullptr);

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
    void startNextSentence();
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
    DictationEngine engine;
    // Makes setUp run on the first activation only.
    bool activatedOnce = false;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text2 = nullptr;
    AnswerBox* Text1 = nullptr;
    // Pause between replays in seconds, 0 to 30.
    QSlider* Slider1 = nullptr;
    PictureButton* Command1 = nullptr;
    PictureButton* Command2 = nullptr;
    PictureButton* Command3 = nullptr;
    PictureButton* Command4 = nullptr;
    // Its on or off state is also what pauseOrContinue tests.
    ScreenTimer* Timer1 = nullptr;
};
