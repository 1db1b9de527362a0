#pragma once

#include <QString>

// The program's message boxes, each with one OK button, and its yes-or-no questions; they return when the
// learner has closed them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void warning(const QString& title, const QString& text) = 0;
    // A plain notice without an icon.
    virtual void notice(const QString& title, const QString& text) = 0;
    // Asks with the buttons 是 and 否 (the default); true for 是.
    virtual bool question(const QString& title, const QString& text) = 0;
};
