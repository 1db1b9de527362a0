/*
 * Declares the follow-reading practice window, a PracticeWindow that keeps a reference to the
 * shared Services, its own PracticeLesson, two ScreenTimers and the labels, text boxes and picture
 * buttons it lays out, with its lesson work split into private steps.
 */
#pragma once

// Form2: the follow-reading screen.

#include "practice_lesson.h"
#include "practice_screen.h"

class PictureButton;
class QLabel;
class QLineEdit;
class ScreenTimer;
class SentenceBox;
struct Services;

class Form2 : public PracticeWindow {
    Q_OBJECT
public:
    explicit Form2(Services& services, QWidget* parent = nullptr);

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

    // Held by reference, so the Services object must outlive this window.
    Services& services;
    PracticeLesson lesson;
    // Marks that the first activation has happened, since the window is activated more than once.
    bool activatedOnce = false;

    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    SentenceBox* Text1 = nullptr;
    PictureButton* Command1 = nullptr;
    PictureButton* Command2 = nullptr;
    PictureButton* Command3 = nullptr;
    ScreenTimer* Timer1 = nullptr;
    ScreenTimer* Timer2 = nullptr;
};
