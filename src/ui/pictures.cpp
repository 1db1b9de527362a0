#include "pictures.h"

namespace Pictures {

QPixmap menuBackground() {
    return QPixmap(QStringLiteral(":/pictures/menu-background.png"));
}

QIcon windowIcon() {
    return QIcon(QStringLiteral(":/pictures/window-icon.png"));
}

QPixmap hostLabel() {
    return QPixmap(QStringLiteral(":/pictures/host-label.png"));
}

} // namespace Pictures
