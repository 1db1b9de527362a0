/*
 * Declares the typing screen, a PracticeScreen that is also the TypingView of the TypingSession it
 * owns, and the object names its controls are given.
 */
#pragma once

// The typing screen (object name "Form4"): copy-type each sentence while it replays.

#include "practice_screen.h"
#include "typing_session.h"

class AnswerBox;
class PictureButton;
class QProgressBar;
class SentenceBox;

// The object names of the screen's controls, by their role.
namespace TypingControls {
// Each name is applied with setObjectName in the screen's build code; changing a value changes the
// name the control is found by.
inline constexpr char lessonBox[] = "Text3";
inline constexpr char lessonRange[] = "Label8";
inline constexpr char grade[] = "Label10";
inline constexpr char sentence[] = "Text1";
inline constexpr char speedBar[] = "ProgressBar1";
inline constexpr char correctCount[] = "Label11";
inline constexpr char progress[] = "Label9";
inline constexpr char typing[] = "Text2";
inline constexpr char speed[] = "Label2";
inline constexpr char speedUnit[] = "Label5_2";
inline constexpr char bestSpeed[] = "Label4";
inline constexpr char bestSpeedUnit[] = "Label5_3";
inline constexpr char record[] = "Label6";
inline constexpr char countCaption[] = "Label5_5";
inline constexpr char practiceCount[] = "Label13";
inline constexpr char startTime[] = "Label1";
inline constexpr char endTime[] = "Label3";
inline constexpr char start[] = "Command2";
inline constexpr char nextLesson[] = "Command3";
inline constexpr char back[] = "Command1";
inline constexpr char keySound[] = "Command4";
inline constexpr char exit[] = "Command5";
} // namespace TypingControls

// Each show method only writes text, a value or a style onto one control; what to show is decided
// by the session.
class TypingScreen : public PracticeScreen, public TypingView {
    Q_OBJECT
public:
    explicit TypingScreen(Services& services, QWidget* parent = nullptr);

    void showMessage(const QString& text) override;
    void showSentence(const QString& text) override;
    void showTyped(const QString& text) override;
    void showCorrectCount(const QString& text) override;
    void showSpeed(int speed, const QString& bestText) override;
    void showRecord(const QString& text) override;
    void showGrade(const QString& text) override;
    void showEndTime(const QString& text) override;
    void showWrongKey(bool shown) override;

Q_SIGNALS:
    // The screen has let go of the lesson file and the learner wants to leave the program.
    void quitProgram();

protected:
    void everyActivation() override;
    void setUp() override;
    void afterLeaving() override;

private:
    void buildControls();
    void buildButtons();

    // Created in the constructor with this screen as both its view and its parent.
    TypingSession* session = nullptr;
    // Set only by the exit button; afterLeaving reads it to choose which signal to send.
    bool quitting = false;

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
};
