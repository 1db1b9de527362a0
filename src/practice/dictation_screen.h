/*
 * Declares the dictation window. The namespace gives the object names its controls carry, by role.
 * The class is a practice screen widget and also the DictationView that its session writes to: the
 * five show methods override the view's, and everyActivation and setUp hook into the practice
 * screen's own steps.
 */
#pragma once

// The listening dictation screen (object name "Form5"): type what you hear, for a score.

#include "dictation_session.h"
#include "practice_screen.h"

class AnswerBox;
class PictureButton;
class QSlider;

// The object names of the screen's controls, by their role.
namespace DictationControls {
// These names are passed to setObjectName when the controls are built; the fixed captions there
// set their object names as literals instead.
inline constexpr char lessonBox[] = "Text2";
inline constexpr char lessonRange[] = "Label8";
inline constexpr char pauseSlider[] = "Slider1";
inline constexpr char message[] = "Label9";
inline constexpr char answer[] = "Text1";
inline constexpr char progress[] = "Label7";
inline constexpr char score[] = "Label3";
inline constexpr char lessonRecord[] = "Label5";
inline constexpr char practiceCount[] = "Label2";
inline constexpr char startTime[] = "Label1";
inline constexpr char start[] = "Command2";
inline constexpr char nextLesson[] = "Command4";
inline constexpr char pause[] = "Command3";
inline constexpr char back[] = "Command1";
inline constexpr char addToReview[] = "addToReviewButton";
} // namespace DictationControls

// Inherits both bases, so the session can be given the window itself as its view.
class DictationScreen : public PracticeScreen, public DictationView {
    Q_OBJECT
public:
    explicit DictationScreen(Services& services, QWidget* parent = nullptr);

    void showMessage(const QString& text) override;
    void showTyped(const QString& text) override;
    void showScore(const QString& text) override;
    void showLessonRecord(const QString& text) override;
    void showPauseSeconds(int seconds) override;

protected:
    void everyActivation() override;
    void setUp() override;

private:
    void buildControls();
    void buildButtons();

    // Made and parented in the constructor. The button handlers and the connections call it, so it
    // has to exist before any of them can fire.
    DictationSession* session = nullptr;

    QLabel* scoreLabel = nullptr;
    QLabel* recordLabel = nullptr;
    QLabel* messageLabel = nullptr;
    AnswerBox* answerBox = nullptr;
    QSlider* pauseSlider = nullptr;
    PictureButton* backButton = nullptr;
    PictureButton* startButton = nullptr;
    PictureButton* pauseButton = nullptr;
    PictureButton* nextLessonButton = nullptr;
};
