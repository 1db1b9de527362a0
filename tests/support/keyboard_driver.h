#pragma once

#include <QTest>
#include <QWidget>

// Drives a window by the keyboard alone, as the window system does: each key goes to the control that has
// the window's keyboard at that moment.

inline QWidget* keyboardIn(QWidget* window) {
    QWidget* focused = window->focusWidget();
    return focused ? focused : window;
}

inline void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(keyboardIn(window), key, modifiers);
}

// Each character as a key of its own.
inline void typeKeys(QWidget* window, const QString& keys) {
    for (QChar key : keys)
        QTest::keyClick(keyboardIn(window), key.toLatin1());
}

// A key held down: its press, `repeats` repeats from the window system, and its release, each sent where
// the keyboard is when it comes.
inline void holdKey(QWidget* window, Qt::Key key, const QString& text, int repeats) {
    QTest::simulateEvent(keyboardIn(window), true, key, Qt::NoModifier, text, false);
    for (int repeat = 0; repeat < repeats; ++repeat) {
        QTest::simulateEvent(keyboardIn(window), false, key, Qt::NoModifier, text, true);
        QTest::simulateEvent(keyboardIn(window), true, key, Qt::NoModifier, text, true);
    }
    QTest::simulateEvent(keyboardIn(window), false, key, Qt::NoModifier, text, false);
}

// The object names of the controls Tab reaches from the one that has the keyboard, once round, and the same
// walked backwards with Shift+Tab.
inline QStringList tabRound(QWidget* window, Qt::Key key = Qt::Key_Tab) {
    QStringList reached;
    QWidget* first = keyboardIn(window);
    for (int step = 0; step < 50; ++step) {
        pressKey(window, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* now = keyboardIn(window);
        reached << now->objectName();
        if (now == first)
            break;
    }
    return reached;
}

// Tab until the named control has the keyboard; false when Tab never reaches it.
inline bool tabTo(QWidget* window, const QString& name) {
    for (int step = 0; step < 50 && keyboardIn(window)->objectName() != name; ++step)
        pressKey(window, Qt::Key_Tab);
    return keyboardIn(window)->objectName() == name;
}
