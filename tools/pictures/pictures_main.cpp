// lexorin-pictures FOLDER HOMEPAGE_URL VERSION_TEXT: draws what the main menu shows at its first paint, at
// the final size, into FOLDER (menu-background.png, menu-button-1…12.png, host-label.png, version-label.png,
// window-icon.png); the build embeds them in the program, so that its start draws no text and loads no font.
// Runs at build time on the offscreen platform.
#include "ui/artwork.h"
#include "ui/fonts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>
#include <cstdio>

namespace {

// As the screens make their fonts: a family the substitutions map, a size in points.
QFont screenFont(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The rows of a QImage::Format_RGB32 picture, one after the other, as Pictures reads them.
bool saveRawPixels(const QImage& picture, const QString& fileName) {
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char*>(pixels.constBits()),
                                                         pixels.sizeInBytes()) == pixels.sizeInBytes();
}

bool drawPictures(const QDir& folder, const QString& homepageUrl, const QString& versionText) {
    // Drawn at 792 × 592 and stretched over the 800 × 600 window, as the menu always showed it.
    const QImage background =
        Artwork::menuBackground().toImage().scaled(800, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    bool written = saveRawPixels(background, folder.filePath(QStringLiteral("menu-background.rgb32"))) &&
                   Artwork::iconPicture(64).save(folder.filePath(QStringLiteral("window-icon.png")));
    for (int index = 1; index <= Artwork::menuButtonPictureCount; ++index)
        written = written && Artwork::menuButtonPicture(index).save(
                                 folder.filePath(QStringLiteral("menu-button-%1.png").arg(index)));
    const QImage host = Artwork::textPicture(
        QUrl(homepageUrl).host(), screenFont(QStringLiteral("宋体"), 12, false), QColor(0, 255, 255));
    const QImage version = Artwork::textPicture(
        versionText, screenFont(QStringLiteral("楷体_GB2312"), 21.75, true), QColor(255, 255, 192));
    return written && host.save(folder.filePath(QStringLiteral("host-label.png"))) &&
           version.save(folder.filePath(QStringLiteral("version-label.png")));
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
