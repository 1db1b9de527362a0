#include "key_press_filter.h"

#include <QKeyEvent>
#include <QWidget>

KeyPressFilter::KeyPressFilter(QObject* parent, Handler handler)
    : QObject(parent), handler(std::move(handler)) {}

void KeyPressFilter::install(QWidget* box, Handler handler) {
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(new KeyPressFilter(box, std::move(handler)));
}

bool KeyPressFilter::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Tab and Escape move the keyboard or leave the screen; they are no box's to refuse.
    if (typed.size() != 1 || !(typed.front().isPrint() || typed.front() == u'\b' || typed.front() == u'\r'))
        return false;
    return !handler(typed.front());
}
