#pragma once

#include "pointer.h"

// Hides the pointer over the whole program with a blank override cursor.
class OverrideCursorPointer : public Pointer {
public:
    ~OverrideCursorPointer() override { show(); }
    void hide() override;
    void show() override;
    bool isHidden() const override { return hidden; }

private:
    bool hidden = false;
};
