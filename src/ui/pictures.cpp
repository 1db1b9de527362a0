#include "pictures.h"

#include <QResource>
#include <array>
#include <cstring>

namespace Pictures {

namespace {

// A picture embedded uncompressed as its raw pixels after a header of three 32-bit numbers (width, height,
// QImage format): shown where it lies in the program, with nothing to decode (reading PNGs loaded the image
// format plugins and took several ms of the start).
QPixmap rawPicture(const QString& name) {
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

} // namespace

QPixmap menuBackground() {
    return rawPicture(QStringLiteral("menu-background"));
}

QPixmap menuButton(int index) {
    return rawPicture(QStringLiteral("menu-button-%1").arg(index));
}

QPixmap logoFrame(int frame) {
    return rawPicture(QStringLiteral("logo-frame-%1").arg(frame));
}

QPixmap hostLabel() {
    return rawPicture(QStringLiteral("host-label"));
}

QPixmap versionLabel() {
    return rawPicture(QStringLiteral("version-label"));
}

QIcon windowIcon() {
    return QIcon(rawPicture(QStringLiteral("window-icon")));
}

} // namespace Pictures
