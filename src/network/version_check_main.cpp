// lexorin-version-check URL TIMEOUT_MS: downloads the version file for the program's update check and writes
// its body to standard output; ends with status 1 when there is none (see downloadVersionFile).
#include "network/version_download.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: lexorin-version-check URL TIMEOUT_MS\n", stderr);
        return 2;
    }
    const std::optional<QString> body = downloadVersionFile(QUrl(arguments.at(1)), arguments.at(2).toInt());
    if (!body)
        return 1;
    const QByteArray bytes = body->toUtf8();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) ? 0 : 1;
}
