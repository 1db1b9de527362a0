#pragma once

#include "practice_session.h"
#include "practice_view.h"

#include <QAbstractButton>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class SentenceBox;
struct Services;

// What every practice screen does the same way: it hears of every activation (including its first showing,
// which not every window system reports as one) and sets its session up at the first, hands the lesson box's
// keys and every button to the session, shows what every session shows, and leaves once. Each screen builds
// its controls and its session.
class PracticeScreen : public QWidget, public virtual PracticeView {
    Q_OBJECT
public:
    PracticeScreen(Services& services, QWidget* parent);

    void showLessonNumber(const QString& text) override;
    void selectLessonNumber() override;
    void showLessonRange(const QString& text) override;
    void showPracticeCount(const QString& text) override;
    void showProgress(const QString& text) override;
    void showStartTime(const QString& text) override;
    void moveKeyboardTo(KeyboardPlace place) override;

Q_SIGNALS:
    // The screen has let go of the lesson file and wants the menu back.
    void returnToMenu();
    // A run could not be added to the learning record, for the reason given.
    void historyNotWritten(const QString& reason);

protected:
    // The end of each screen's constructor, with its session made: the lesson box's keys, the pointer shown
    // again when the mouse moves over `pointerArea`, and the session opened.
    void completeConstruction(PracticeSession* session, SentenceBox* pointerArea);
    // A button that keeps the screen open hands the keyboard back after its action, so that a key meant for
    // the lesson never lands on a button.
    template <typename Action> void onStayingButton(QAbstractButton* button, Action action);
    // 加入复习 at `place`: puts the sentence in hand into review, once a sentence.
    QAbstractButton* addReviewButton(const QRect& place);
    // The controls that stand at the keyboard's places beside the lesson box; a place without one is the box.
    void setKeyboardPlaces(QWidget* answerBox, QWidget* startButton, QWidget* backButton);
    // At every activation, before a first set-up.
    virtual void everyActivation() {}
    // Once, at the first activation.
    virtual void setUp() { session->setUpOnce(); }
    // After the session has left.
    virtual void afterLeaving() { Q_EMIT returnToMenu(); }

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    Services& services;
    QLineEdit* lessonBox = nullptr;
    QLabel* lessonRangeLabel = nullptr;
    QLabel* practiceCountLabel = nullptr;
    QLabel* progressLabel = nullptr;
    QLabel* startTimeLabel = nullptr;

private:
    void becomeActive();
    bool lessonBoxKey(QChar key);
    QWidget* controlAt(KeyboardPlace place) const;

    PracticeSession* session = nullptr;
    QAbstractButton* reviewButton = nullptr;
    QWidget* answerPlace = nullptr;
    QWidget* startPlace = nullptr;
    QWidget* backPlace = nullptr;
    bool active = false;
    bool setUpDone = false;
    bool left = false;
};

template <typename Action> void PracticeScreen::onStayingButton(QAbstractButton* button, Action action) {
    connect(button, &QAbstractButton::clicked, this, [this, action] {
        action();
        controlAt(session->keyboardHome())->setFocus();
    });
}

// The frame every practice screen shares: a borderless 800 × 600 window with the practice background.
void setupPracticeWindow(QWidget* form, const QString& title);

// Four border pictures around a big text box.
void addBoxFrame(QWidget* parent, QRect box, int thickness = 6);

// Lesson and count boxes show no text caret: the learner types a number and the screen acts on it.
void hideCaret(QLineEdit* box);
