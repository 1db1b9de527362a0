#pragma once

#include <QString>

// The program's message boxes, each with one OK button; they return when the learner has closed them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void warning(const QString& title, const QString& text) = 0;
    // A plain notice without an icon.
    virtual void notice(const QString& title, const QString& text) = 0;
};
