/*
 * Tracks its own flag so that each setOverrideCursor is paired with one restore, keeping Qt's
 * override stack balanced.
 */
#include "override_cursor_pointer.h"

#include <QCursor>
#include <QGuiApplication>

void OverrideCursorPointer::hide() {
    if (hidden)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    hidden = true;
}

void OverrideCursorPointer::show() {
    if (!hidden)
        return;
    QGuiApplication::restoreOverrideCursor();
    hidden = false;
}
