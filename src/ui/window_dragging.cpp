/*
 * Lets a frameless window be moved by dragging a handle widget. An event filter owned by the
 * window watches the handle's mouse presses, moves and releases, and moves the window by the
 * pointer's travel.
 */
#include "window_dragging.h"

#include <QMouseEvent>
#include <QWidget>

WindowDragging::WindowDragging(QWidget* window) : QObject(window), window(window) {}

void WindowDragging::allowFrom(QWidget* window, QWidget* handle) {
    handle->installEventFilter(new WindowDragging(window));
}

// The events go on to the handle: the menu's background still hears its presses and movements.
bool WindowDragging::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        dragging = press->button() == Qt::LeftButton;
        // grip is the offset from the window's corner. A press at (300, 200) on a window at (100,
        // 50) gives (200, 150), so the pointer at (310, 200) moves the window to (110, 50).
        grip = press->globalPosition().toPoint() - window->pos();
        break;
    }
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (dragging && (move->buttons() & Qt::LeftButton))
            window->move(move->globalPosition().toPoint() - grip);
        break;
    }
    case QEvent::MouseButtonRelease:
        dragging = false;
        break;
    default:
        break;
    }
    return false;
}
