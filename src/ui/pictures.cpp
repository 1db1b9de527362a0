#include "pictures.h"

#include <QPainter>
#include <QResource>
#include <algorithm>
#include <array>
#include <cstring>

// The pictures lie in the library as data of their own (src/ui/CMakeLists.txt), which a static library must
// register by name, outside any namespace.
static bool registerPictures() {
    Q_INIT_RESOURCE(start_pictures);
    Q_INIT_RESOURCE(sharp_pictures);
    return true;
}

namespace Pictures {

namespace {

// A picture embedded uncompressed as its raw pixels after a header of three 32-bit numbers (width, height,
// QImage format): shown where it lies in the program, with nothing to decode (reading PNGs loaded the image
// format plugins and took several ms of the start).
QPixmap rawPicture(const QString& name) {
    [[maybe_unused]] static const bool registered = registerPictures();
    const QResource resource(QStringLiteral(":/pictures/%1.raw").arg(name));
    std::array<quint32, 3> header{};
    Q_ASSERT(resource.compressionAlgorithm() == QResource::NoCompression &&
             resource.size() >= qint64(sizeof header));
    std::memcpy(header.data(), resource.data(), sizeof header);
    const uchar* pixels = resource.data() + sizeof header;
    const QImage picture(pixels, int(header[0]), int(header[1]), QImage::Format(header[2]));
    Q_ASSERT(resource.size() == qint64(sizeof header) + picture.sizeInBytes());
    // QImage reads whole 32-bit pixels, which need 4-byte alignment; elsewhere a copy is made.
    if (reinterpret_cast<quintptr>(pixels) % 4 != 0)
        return QPixmap::fromImage(picture.copy());
    return QPixmap::fromImage(picture);
}

// The set drawn for this screen: the 1× set is all a screen of ratio 1 reads, so its start is unchanged.
QPixmap pictureFor(const QString& name, qreal scale) {
    if (scale <= 1)
        return rawPicture(name);
    QPixmap picture = rawPicture(name + QStringLiteral("@2x"));
    picture.setDevicePixelRatio(2);
    if (scale >= 2)
        return picture;
    const QSize size = (picture.deviceIndependentSize() * scale).toSize();
    QPixmap fitted = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(scale);
    return fitted;
}

} // namespace

QPixmap menuBackground(qreal scale) {
    return pictureFor(QStringLiteral("menu-background"), scale);
}

QPixmap menuButton(int index, qreal scale) {
    return pictureFor(QStringLiteral("menu-button-%1").arg(index), scale);
}

QPixmap logoFrame(int frame, qreal scale) {
    return pictureFor(QStringLiteral("logo-frame-%1").arg(frame), scale);
}

QPixmap hostLabel(qreal scale) {
    return pictureFor(QStringLiteral("host-label"), scale);
}

QPixmap versionLabel(qreal scale) {
    return pictureFor(QStringLiteral("version-label"), scale);
}

QPixmap dueCount(int due, qreal scale) {
    if (due <= 0)
        return pictureFor(QStringLiteral("due-count-none"), scale);
    QList<QPixmap> pieces{pictureFor(QStringLiteral("due-count-before"), scale)};
    for (const QChar digit : QString::number(due))
        pieces << pictureFor(QStringLiteral("due-count-digit-%1").arg(digit), scale);
    pieces << pictureFor(QStringLiteral("due-count-after"), scale);
    QSizeF size;
    for (const QPixmap& piece : pieces)
        size = QSizeF(size.width() + piece.deviceIndependentSize().width(),
                      std::max(size.height(), piece.deviceIndependentSize().height()));
    const qreal ratio = pieces.front().devicePixelRatio();
    QPixmap whole((size * ratio).toSize());
    whole.setDevicePixelRatio(ratio);
    whole.fill(Qt::transparent);
    QPainter painter(&whole);
    qreal left = 0;
    for (const QPixmap& piece : pieces) {
        painter.drawPixmap(QPointF(left, 0), piece);
        left += piece.deviceIndependentSize().width();
    }
    return whole;
}

QIcon windowIcon(qreal scale) {
    return QIcon(pictureFor(QStringLiteral("window-icon"), scale));
}

} // namespace Pictures
