#pragma once

#include "history/practice_recorder.h"
#include "practice_count.h"
#include "practice_lesson.h"

#include <QAbstractButton>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class SentenceBox;
struct Services;

// What every practice screen does the same way: it hears of every activation (including its first showing,
// which not every window system reports as one), sets itself up once, finds the lesson named in its lesson
// box, moves on to the next sentence and the next lesson, and leaves once. Each screen supplies its controls,
// where its messages show and its own run.
class PracticeScreen : public QWidget {
    Q_OBJECT
public:
    // `countSection` holds the screen's per-lesson practice count; `zeroCountShown` shows "0" where no
    // count is stored yet, instead of nothing. Runs go to the learning record as `kind`.
    PracticeScreen(Services& services, PracticeKind kind, QString countSection, bool zeroCountShown,
                   QWidget* parent);

Q_SIGNALS:
    // The screen has let go of the lesson file and wants the menu back.
    void returnToMenu();
    // A run could not be added to the learning record, for the reason given.
    void historyNotWritten(const QString& reason);

protected:
    // Once, at the first activation: restore the screen from the settings.
    virtual void setUp() = 0;
    // At every activation, before a first set-up.
    virtual void everyActivation() {}
    // Once, when the screen closes: by its own button, or by the window system (the learner's close key),
    // which must not lose what a button would have saved.
    virtual void leave() = 0;
    // Where the keyboard belongs now: the answer box while a sentence is being typed, otherwise the way in.
    virtual QWidget* keyboardHome() const = 0;
    virtual void showMessage(const QString& text) = 0;
    // Shows, plays and times the lesson's current sentence.
    virtual void startSentence() = 0;
    // Starts the lesson just found at its first sentence.
    virtual void beginLesson() { startSentence(); }
    // A lesson that cannot start leaves nothing of the former one going.
    virtual void stopLesson() = 0;
    // Enter in the lesson box, with the lesson file open.
    virtual void lessonEntered() { startLesson(); }

    // The end of each screen's constructor: the lesson file's opening waited for, the clock, the lesson box's
    // keys, the pointer shown again when the mouse moves over `pointerArea`, and why the lesson file could
    // not be opened.
    void completeConstruction(QLabel* startTimeLabel, SentenceBox* pointerArea);
    // A button that keeps the screen open hands the keyboard back after its action, so that a key meant for
    // the lesson never lands on a button.
    template <typename Action> void onStayingButton(QAbstractButton* button, Action action);

    // The lesson count of the active series, and the "(1-N)" caption that shows it.
    void readSeriesCounts();
    bool canPractise() const;
    // The settings key of the lesson in the lesson box.
    QString lessonKey() const;
    // Finds the lesson in the lesson box and shows its practice count, or the message why there is none.
    bool positionAtLesson();
    // The same for a lesson number kept from before: one this series does not have gives way to its first
    // lesson, without a refusal.
    bool positionAtStoredLesson();
    // Finds the lesson and starts it, or stops what was going.
    void startLesson();
    void nextLesson();
    void moveToNextSentence();
    // For the learning record: a sentence of the lesson in the box starts (a run begins with the first),
    // and the lesson's last sentence is done.
    void recordSentenceStart();
    void recordLessonEnd(int score = 0);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    Services& services;
    PracticeLesson lesson;
    PracticeCount practiceCount;
    PracticeRecorder recorder;
    QLineEdit* lessonBox = nullptr;
    QLabel* lessonRangeLabel = nullptr;
    QLabel* practiceCountLabel = nullptr;
    QLabel* progressLabel = nullptr;

private:
    void becomeActive();
    void tellWhenNoSoundCanBePlayed();
    bool lessonBoxKey(QChar key);
    const PracticeKind kind;
    const QString countSection;
    const bool zeroCountShown;
    bool active = false;
    bool setUpDone = false;
    bool left = false;
    // A refused lesson number's message stays until a lesson is found.
    bool refusalShown = false;
};

template <typename Action> void PracticeScreen::onStayingButton(QAbstractButton* button, Action action) {
    connect(button, &QAbstractButton::clicked, this, [this, action] {
        action();
        keyboardHome()->setFocus();
    });
}

// The frame every practice screen shares: a borderless 800 × 600 window with the practice background.
void setupPracticeWindow(QWidget* form, const QString& title);

// Four border pictures around a big text box.
void addBoxFrame(QWidget* parent, QRect box, int thickness = 6);

// Lesson and count boxes show no text caret: the learner types a number and the screen acts on it.
void hideCaret(QLineEdit* box);
