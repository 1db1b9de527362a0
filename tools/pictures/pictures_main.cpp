// lexorin-pictures FOLDER HOMEPAGE_URL: draws the pictures the program shows at start, at their final size,
// into FOLDER (menu-background.png, window-icon.png, host-label.png); the build embeds them in the program.
// Runs at build time on the offscreen platform.
#include "ui/artwork.h"
#include "ui/fonts.h"

#include <QDir>
#include <QGuiApplication>
#include <QUrl>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: lexorin-pictures FOLDER HOMEPAGE_URL\n", stderr);
        return 2;
    }
    installFontSubstitutions();
    const QDir folder(arguments.at(1));
    // Drawn at 792 × 592 and stretched over the 800 × 600 window, as the menu always showed it.
    const QImage background =
        Artwork::menuBackground().toImage().scaled(800, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!QDir().mkpath(folder.path()) ||
        !background.save(folder.filePath(QStringLiteral("menu-background.png"))) ||
        !Artwork::iconPicture(64).save(folder.filePath(QStringLiteral("window-icon.png"))) ||
        !Artwork::hostLabel(QUrl(arguments.at(2)).host())
             .save(folder.filePath(QStringLiteral("host-label.png")))) {
        std::fprintf(stderr, "lexorin-pictures: cannot write the pictures into %s\n",
                     qPrintable(folder.path()));
        return 1;
    }
    return 0;
}
