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
