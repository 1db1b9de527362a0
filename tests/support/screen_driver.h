#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

// Small helpers for driving a screen by the names of its controls.

template <typename Control = QWidget> Control* control(const QWidget* screen, const char* name) {
    auto* found = screen->findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

inline QString labelText(const QWidget* screen, const char* name) {
    return control<QLabel>(screen, name)->text();
}

inline void click(const QWidget* screen, const char* name) {
    control<QAbstractButton>(screen, name)->click();
}

// Types each character as a key press with that text ('\b' Backspace, '\r' Enter).
inline void typeInto(const QWidget* screen, const char* name, const QString& keys) {
    QWidget* box = control(screen, name);
    for (QChar key : keys) {
        const int code = key == u'\b' ? Qt::Key_Backspace : key == u'\r' ? Qt::Key_Return : 0;
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(key));
        QApplication::sendEvent(box, &press);
    }
}

// The visible window of the given screen class, or nullptr.
template <typename Screen> Screen* openedScreen() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<Screen*>(window); screen && screen->isVisible())
            return screen;
    return nullptr;
}

// Lets queued work run: the first activation of a screen, the menu's entry steps.
inline void settle() {
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}
