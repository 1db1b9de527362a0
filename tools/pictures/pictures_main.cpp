// lexorin-pictures FOLDER HOMEPAGE_URL VERSION_TEXT: draws what the main menu shows at start, at the final
// size, into FOLDER as raw pictures (menu-background, menu-button-1…12, logo-frame-1…6, host-label,
// version-label, window-icon, the pieces of 复习's count, each ".raw", and each again drawn at twice the size
// as "@2x.raw" for screens of device pixel ratio 2); the build embeds them in the program, so that its start
// draws nothing, decodes nothing and loads no font. Runs at build time on the offscreen platform.
#include "ui/artwork.h"
#include "ui/fonts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>
#include <array>
#include <cstdio>

namespace {

// As Pictures reads it: width, height and QImage format as three 32-bit numbers, then the rows of pixels.
// Opaque pictures are stored without alpha, so that showing them copies instead of blending.
bool saveRaw(const QImage& picture, const QDir& folder, const QString& name) {
    const QImage pixels = picture.convertToFormat(
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const std::array<quint32, 3> header{quint32(pixels.width()), quint32(pixels.height()),
                                        quint32(pixels.format())};
    QFile file(folder.filePath(name + QStringLiteral(".raw")));
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(header.data()), sizeof header) == sizeof header &&
           file.write(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes()) ==
               pixels.sizeInBytes();
}

// The pieces of 复习's count, "今日复习 12 句" or "今天没有要复习的句子": drawn in one font and height, so
// that the pieces put side by side share their baseline.
template <typename Save> bool drawDueCount(const Save& save, qreal scale) {
    const QFont font = songFont(12, true);
    const QColor colour(255, 224, 130);
    bool written = save(Artwork::textPicture(QStringLiteral("今日复习 "), font, colour, scale),
                        QStringLiteral("due-count-before")) &&
                   save(Artwork::textPicture(QStringLiteral(" 句"), font, colour, scale),
                        QStringLiteral("due-count-after")) &&
                   save(Artwork::textPicture(QStringLiteral("今天没有要复习的句子"), font, colour, scale),
                        QStringLiteral("due-count-none"));
    for (int digit = 0; digit <= 9; ++digit)
        written = written && save(Artwork::textPicture(QString::number(digit), font, colour, scale),
                                  QStringLiteral("due-count-digit-%1").arg(digit));
    return written;
}

// One set of the pictures, drawn for screens of this device pixel ratio; `suffix` tells the sets apart.
bool drawSet(const QDir& folder, qreal scale, const QString& suffix, const QString& homepageUrl,
             const QString& versionText) {
    const auto save = [&](const QImage& picture, const QString& name) {
        return saveRaw(picture, folder, name + suffix);
    };
    // Drawn at 792 × 592 and stretched over the 800 × 600 window, as the menu always showed it.
    const QImage background = Artwork::menuBackground(scale).toImage().scaled(
        QSize(800, 600) * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    bool written = save(background, QStringLiteral("menu-background")) &&
                   save(Artwork::iconPicture(qRound(64 * scale)), QStringLiteral("window-icon"));
    for (int index = 1; index <= Artwork::menuButtonPictureCount; ++index)
        written = written && save(Artwork::menuButtonPicture(index, scale).toImage(),
                                  QStringLiteral("menu-button-%1").arg(index));
    for (int frame = 1; frame <= Artwork::logoFrameCount; ++frame)
        written = written && save(Artwork::logoFrame(frame, scale).toImage(),
                                  QStringLiteral("logo-frame-%1").arg(frame));
    const QImage host =
        Artwork::textPicture(QUrl(homepageUrl).host(), songFont(12), QColor(0, 255, 255), scale);
    const QImage version =
        Artwork::textPicture(versionText, kaiFont(21.75, true), QColor(255, 255, 192), scale);
    return written && save(host, QStringLiteral("host-label")) &&
           save(version, QStringLiteral("version-label")) && drawDueCount(save, scale);
}

bool drawPictures(const QDir& folder, const QString& homepageUrl, const QString& versionText) {
    return drawSet(folder, 1, QString(), homepageUrl, versionText) &&
           drawSet(folder, 2, QStringLiteral("@2x"), homepageUrl, versionText);
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 4) {
        std::fputs("usage: lexorin-pictures FOLDER HOMEPAGE_URL VERSION_TEXT\n", stderr);
        return 2;
    }
    installFontSubstitutions();
    const QDir folder(arguments.at(1));
    if (!QDir().mkpath(folder.path()) || !drawPictures(folder, arguments.at(2), arguments.at(3))) {
        std::fprintf(stderr, "lexorin-pictures: cannot write the pictures into %s\n",
                     qPrintable(folder.path()));
        return 1;
    }
    return 0;
}
