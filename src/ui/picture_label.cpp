#include "picture_label.h"

#include <QMouseEvent>

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
}

void PictureLabel::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT mouseMoved();
    QLabel::mouseMoveEvent(event);
}

void PictureLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Q_EMIT pressed();
}

void PictureLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
