#include "pictures.h"

namespace Pictures {

QPixmap menuBackground() {
    return QPixmap(QStringLiteral(":/pictures/menu-background.png"));
}

QPixmap menuButton(int index) {
    return QPixmap(QStringLiteral(":/pictures/menu-button-%1.png").arg(index));
}

QPixmap hostLabel() {
    return QPixmap(QStringLiteral(":/pictures/host-label.png"));
}

QPixmap versionLabel() {
    return QPixmap(QStringLiteral(":/pictures/version-label.png"));
}

QIcon windowIcon() {
    return QIcon(QStringLiteral(":/pictures/window-icon.png"));
}

} // namespace Pictures
