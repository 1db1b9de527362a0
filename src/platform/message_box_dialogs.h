#pragma once

#include "dialogs.h"

// Message boxes that show their text as plain text, never as markup.
class MessageBoxDialogs : public Dialogs {
public:
    void warning(const QString& title, const QString& text) override;
    void notice(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
};
