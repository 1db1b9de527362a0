#include "pictures.h"

#include <QResource>

namespace Pictures {

// Raw RGB32 rows, stored uncompressed: the picture is used where the program's image lies, with nothing to
// decode (as a PNG it took 14 ms here).
QPixmap menuBackground() {
    const QResource pixels(QStringLiteral(":/pictures/menu-background.rgb32"));
    const QSize size(800, 600);
    Q_ASSERT(pixels.compressionAlgorithm() == QResource::NoCompression &&
             pixels.size() == size.width() * size.height() * 4);
    // QImage reads whole 32-bit pixels, which need 4-byte alignment; elsewhere a copy is made.
    if (reinterpret_cast<quintptr>(pixels.data()) % 4 != 0)
        return QPixmap::fromImage(
            QImage(pixels.data(), size.width(), size.height(), QImage::Format_RGB32).copy());
    return QPixmap::fromImage(QImage(pixels.data(), size.width(), size.height(), QImage::Format_RGB32));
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
