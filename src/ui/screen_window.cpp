/*
 * Makes a widget a frameless, fixed 800 × 600 screen window filled with a solid colour, which can
 * be dragged by its body and opens centred on the primary screen's available area.
 */
#include "screen_window.h"

#include "geometry.h"
#include "window_dragging.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void setupScreenWindow(QWidget* window, const QString& title, const QColor& backColour) {
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window->setWindowTitle(title);
    window->setFixedSize(screenSize);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, backColour);
    window->setPalette(palette);
    // Without autofill the palette's window colour would not be painted behind the children.
    window->setAutoFillBackground(true);
    WindowDragging::allowFrom(window, window);
    // With no primary screen, the window stays where the system places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window->move(centredTopLeft(screen->availableGeometry(), screenSize));
    }
}
