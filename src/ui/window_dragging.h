#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// The screens are windows without a frame: the learner moves one by dragging its background with the left
// mouse button. Presses that a control takes (buttons, text boxes) never start a drag.
class WindowDragging : public QObject {
    Q_OBJECT
public:
    // `handle` is the window itself or a background picture of it that takes presses of its own.
    static void allowFrom(QWidget* window, QWidget* handle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowDragging(QWidget* window);

    QWidget* window;
    // The pointer's place relative to the window's corner while dragging.
    QPoint grip;
    bool dragging = false;
};
