#pragma once

#include <QColor>
#include <QString>

class QWidget;

// Every screen is a borderless, fixed 800 × 600 window centred on the desktop, moved by dragging its
// background.
void setupScreenWindow(QWidget* window, const QString& title, const QColor& backColour);
