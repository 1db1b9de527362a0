#pragma once

#include <QUrl>

// Opens a web page in the learner's browser without waiting for it; failures are not reported.
class WebPages {
public:
    virtual ~WebPages() = default;
    virtual void openPage(const QUrl& address) = 0;
};
