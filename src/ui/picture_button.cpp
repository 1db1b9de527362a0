#include "picture_button.h"

#include "artwork.h"

#include <QPainter>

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
