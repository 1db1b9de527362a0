#include "picture_button.h"

#include "artwork.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
bool isEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
} // namespace

PictureButton::PictureButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    // Reached by Tab, never taken by a click: the keyboard stays where the learner types.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A button with nothing to do yet is faded.
    if (!isEnabled())
        painter.setOpacity(0.45);
    painter.drawPixmap(0, 0,
                       Artwork::pictureButton(size(), text(), isDown() || isChecked(), devicePixelRatioF()));
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 160), 1, Qt::DotLine));
        painter.drawRoundedRect(rect().adjusted(3, 3, -4, -4), 4, 4);
    }
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
    if (!isEnter(event)) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        setDown(true);
}

// Clicked as the key comes up, as with Space: the key's release and its repeats never reach the control
// the click sends the keyboard to.
void PictureButton::keyReleaseEvent(QKeyEvent* event) {
    if (!isEnter(event)) {
        QAbstractButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || !isDown())
        return;
    setDown(false);
    click();
}
