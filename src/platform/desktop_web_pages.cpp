#include "desktop_web_pages.h"

#include <QDesktopServices>

void DesktopWebPages::openPage(const QUrl& address) {
    // Only web addresses leave the program: nothing else may be handed to the desktop to run.
    if (address.scheme() == QLatin1String("https") || address.scheme() == QLatin1String("http"))
        QDesktopServices::openUrl(address);
}
