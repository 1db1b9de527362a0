#pragma once

#include <QAbstractButton>
#include <QRect>
#include <QString>
#include <QWidget>

class QLineEdit;

// A practice screen: it hears of every activation, including its first showing, which not every window
// system reports as one.
class PracticeWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

Q_SIGNALS:
    // The screen has let go of the lesson file and wants the menu back.
    void returnToMenu();

protected:
    // Each time the screen becomes the active window.
    virtual void activated() = 0;
    // Once, when the screen closes: by its own button, or by the window system (the learner's close key),
    // which must not lose what a button would have saved.
    virtual void leave() = 0;
    // Where the keyboard belongs now: the answer box while a sentence is being typed, otherwise the way in.
    virtual QWidget* keyboardHome() const = 0;
    // A button that keeps the screen open hands the keyboard back after its action, so that a key meant for
    // the lesson never lands on a button.
    template <typename Action> void onStayingButton(QAbstractButton* button, Action action);
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void becomeActive();
    bool active = false;
    bool left = false;
};

template <typename Action> void PracticeWindow::onStayingButton(QAbstractButton* button, Action action) {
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
