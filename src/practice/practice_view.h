#pragma once

#include <QString>

// Where the keyboard belongs after a learner's action.
enum class KeyboardPlace { LessonBox, StartButton, AnswerBox, BackButton };

// What every practice session shows. A screen puts each call into its controls; tests record them.
class PracticeView {
public:
    virtual ~PracticeView() = default;
    // A message in the screen's message place; an empty text takes it away.
    virtual void showMessage(const QString& text) = 0;
    // Said once when the sound stops during practice: the lesson goes on, unheard.
    virtual void showSoundLost(const QString& text) { showMessage(text); }
    virtual void showLessonNumber(const QString& text) = 0;
    // A refused number stays in the box, selected, so that the next digits replace it.
    virtual void selectLessonNumber() = 0;
    // The series' lesson range, "(1-N)".
    virtual void showLessonRange(const QString& text) = 0;
    virtual void showPracticeCount(const QString& text) = 0;
    virtual void showProgress(const QString& text) = 0;
    virtual void showStartTime(const QString& text) = 0;
    virtual void moveKeyboardTo(KeyboardPlace place) = 0;
};
