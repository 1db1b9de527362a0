/*
 * Keeps a label's text for screen readers while painting only a picture of that text, sized to the
 * picture's device-independent size, so a 2× picture keeps the same layout size.
 */
#include "drawn_text_label.h"

#include <QPainter>

DrawnTextLabel::DrawnTextLabel(const QString& text, QPixmap picture, QWidget* parent)
    : QLabel(text, parent), picture(std::move(picture)) {
    resize(this->picture.deviceIndependentSize().toSize());
}

void DrawnTextLabel::paintEvent(QPaintEvent*) {
    // QLabel's own painting is skipped, so the text and its font never show.
    QPainter(this).drawPixmap(0, 0, picture);
}

void DrawnTextLabel::setDrawnText(const QString& text, QPixmap newPicture) {
    picture = std::move(newPicture);
    setText(text);
    resize(picture.deviceIndependentSize().toSize());
    update();
}
