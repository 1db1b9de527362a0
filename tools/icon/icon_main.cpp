// lexorin-icon FOLDER SIZE...: draws the program's icon at each size into FOLDER/SIZExSIZE/lexorin.png, for
// the desktop menu. Runs at build time on the offscreen platform.
#include "ui/artwork.h"
#include "ui/fonts.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: lexorin-icon FOLDER SIZE...\n", stderr);
        return 2;
    }
    installFontSubstitutions();
    for (const QString& sizeText : arguments.mid(2)) {
        const int size = sizeText.toInt();
        const QDir folder(QDir(arguments.at(1)).filePath(QStringLiteral("%1x%1").arg(size)));
        if (size <= 0 || !QDir().mkpath(folder.path()) ||
            !Artwork::iconPicture(size).save(folder.filePath(QStringLiteral("lexorin.png")))) {
            std::fprintf(stderr, "lexorin-icon: cannot draw the %s pixel icon\n", qPrintable(sizeText));
            return 1;
        }
    }
    return 0;
}
