#include "file_handoff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const char socketName[] = "lexorin-files.socket";
// A sender writes its few paths at once and closes: waiting longer means it hangs, and the menu must not.
const int readTimeoutMs = 1000;
// Far more than any file manager hands over, so that a stray writer cannot fill the memory.
const qsizetype largestMessage = 1 << 20;

std::optional<sockaddr_un> addressOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return address;
}

QByteArray readAll(int connection) {
    timeval timeout{readTimeoutMs / 1000, readTimeoutMs % 1000 * 1000};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    QByteArray message;
    char buffer[4096];
    while (message.size() < largestMessage) {
        const ssize_t got = ::read(connection, buffer, sizeof buffer);
        if (got <= 0)
            break;
        message.append(buffer, got);
    }
    return message;
}

} // namespace

FileHandoffServer::FileHandoffServer(const QString& lockFolder, QObject* parent)
    : QObject(parent), socketPath(QDir(lockFolder).filePath(QString::fromLatin1(socketName))) {
    const std::optional<sockaddr_un> address = addressOf(socketPath);
    if (!address)
        return;
    QFile::remove(socketPath);
    listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening < 0)
        return;
    if (::bind(listening, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::listen(listening, 4) != 0) {
        ::close(listening);
        listening = -1;
        return;
    }
    notifier = new QSocketNotifier(listening, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &FileHandoffServer::acceptConnection);
}

FileHandoffServer::~FileHandoffServer() {
    if (listening < 0)
        return;
    delete notifier;
    ::close(listening);
    QFile::remove(socketPath);
}

void FileHandoffServer::acceptConnection() {
    const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    const QByteArray message = readAll(connection);
    ::close(connection);
    QStringList paths;
    for (const QByteArray& path : message.split('\0'))
        if (!path.isEmpty())
            paths << QFile::decodeName(path);
    if (!paths.isEmpty())
        Q_EMIT filesReceived(paths);
}

bool handFilesToRunningCopy(const QString& lockFolder, const QStringList& paths) {
    const std::optional<sockaddr_un> address =
        addressOf(QDir(lockFolder).filePath(QString::fromLatin1(socketName)));
    if (!address)
        return false;
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return false;
    QByteArray message;
    for (const QString& path : paths)
        message += QFile::encodeName(QFileInfo(path).absoluteFilePath()) + '\0';
    bool sent = ::connect(connection, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    for (qsizetype written = 0; sent && written < message.size();) {
        const ssize_t wrote =
            ::send(connection, message.constData() + written, size_t(message.size() - written), MSG_NOSIGNAL);
        sent = wrote > 0;
        written += wrote;
    }
    ::close(connection);
    return sent;
}
