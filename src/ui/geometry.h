#pragma once

#include <QRect>

// Screen layouts are given in twips, 15 to a pixel.
constexpr int twips(int value) {
    return value / 15;
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// Every screen is 12000 × 9000 twips.
constexpr QSize screenSize{800, 600};

// The top-left corner that centres a window of the given size in the available area. QRect::center() would
// round an even-sized area's centre down and put the window a pixel off.
constexpr QPoint centredTopLeft(QRect available, QSize window) {
    return available.topLeft() +
           QPoint((available.width() - window.width()) / 2, (available.height() - window.height()) / 2);
}
