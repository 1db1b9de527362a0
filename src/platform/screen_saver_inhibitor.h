#pragma once

#include <QtGlobal>

// Keeps the screen saver away while the program runs, through the desktop's D-Bus screen-saver service,
// and lets it back when the program ends. Where no session bus or service exists it does nothing.
class ScreenSaverInhibitor {
public:
    ScreenSaverInhibitor();
    ~ScreenSaverInhibitor();
    ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
    ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;

    bool isInhibiting() const { return cookie != 0; }

private:
    quint32 cookie = 0;
};
