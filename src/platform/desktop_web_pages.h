#pragma once

#include "web_pages.h"

// Opens pages in the desktop's default browser.
class DesktopWebPages : public WebPages {
public:
    void openPage(const QUrl& address) override;
};
