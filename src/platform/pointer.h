#pragma once

// The mouse pointer, hidden while a sentence plays. Hiding or showing twice is the same as once.
class Pointer {
public:
    virtual ~Pointer() = default;
    virtual void hide() = 0;
    virtual void show() = 0;
    virtual bool isHidden() const = 0;
};
