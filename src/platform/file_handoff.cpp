/*
 * Carries file paths from a second copy of the program to the running one over a Unix stream
 * socket. The running copy's FileHandoffServer binds the socket in the lock folder and, on each
 * readable event, accepts every pending connection into a HandoffConnection. That connection
 * collects bytes until the sender closes, then hands the message to messageEnded. There the
 * NUL-separated paths are split, filtered by acceptHandedFiles and, when any remain, emitted.
 * handFilesToRunningCopy is the sender's side: it connects, writes whole NUL-ended absolute paths
 * up to the size limit, and closes.
 */
#include "file_handoff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const char socketName[] = "lexorin-files.socket";
// A sender writes its paths at once and closes: a message still open after this long is not a sender's.
const int messageDeadlineMs = 1000;
// Far more than any file manager hands over, so that a stray writer cannot fill the memory.
const qsizetype largestMessage = 1 << 20;
// Senders come one at a time; a few at once are served, more are turned away.
const int openConnectionLimit = 4;

// The path must fit sun_path with room left for the terminating NUL that the zeroed address
// supplies. A longer path gives no address, and then neither the server nor the sender goes on.
std::optional<sockaddr_un> addressOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return address;
}

// One sender's message, read as its bytes come until the sender closes. A message that outgrows the limit
// or the deadline is dropped whole. Deletes itself when done.
class HandoffConnection : public QObject {
public:
    // Takes over the descriptor, which the destructor closes. The deadline starts here, so the one
    // second counts from the accept, not from the last byte received.
    HandoffConnection(int descriptor, std::function<void(const QByteArray&)> ended, QObject* parent)
        : QObject(parent), descriptor(descriptor), ended(std::move(ended)),
          notifier(new QSocketNotifier(descriptor, QSocketNotifier::Read, this)) {
        connect(notifier, &QSocketNotifier::activated, this, &HandoffConnection::readAvailable);
        deadline = new QTimer(this);
        deadline->setTimerType(Qt::PreciseTimer);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [this] { drop("it did not end within a second"); });
        deadline->start(messageDeadlineMs);
    }
    ~HandoffConnection() override { ::close(descriptor); }

private:
    // Reads until the socket holds no more for now. EAGAIN waits for the next activation, zero
    // bytes means the sender closed and the message is whole, EINTR retries, and any other error
    // drops the message.
    void readAvailable() {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
            if (got > 0) {
                // Checked before appending, so the buffer never grows past 1 MiB. With 1 MiB
                // already held, any further byte drops the message.
                if (message.size() + got > largestMessage)
                    return drop("it is larger than 1 MiB");
                message.append(buffer, got);
            } else if (got == 0) {
                // finish only schedules deletion, so this object is still alive while the callback
                // runs, and the disabled notifier cannot fire again meanwhile.
                finish();
                ended(message);
                return;
            } else if (errno != EINTR) {
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    drop(strerror(errno));
                return;
            }
        }
    }
    void drop(const char* reason) {
        qWarning("Lexorin: a message of files to open was dropped: %s", reason);
        finish();
    }
    // Every ending passes here, from a read, an error or the deadline. Deletion waits for the
    // event loop because this may run inside the notifier's or the timer's own signal.
    void finish() {
        notifier->setEnabled(false);
        deadline->stop();
        deleteLater();
    }

    int descriptor;
    std::function<void(const QByteArray&)> ended;
    QSocketNotifier* notifier;
    QTimer* deadline = nullptr;
    QByteArray message;
};

} // namespace

// A path counts once after cleaning, so "/a/./b" and "/a/b" are one. The limit is checked on
// distinct paths before the file test, so a missing file among the first `limit` paths still takes
// a place. With limit 2 and three distinct existing files, two are kept and leftOut is 1.
HandedFiles acceptHandedFiles(const QStringList& paths, qsizetype limit) {
    HandedFiles handed;
    QSet<QString> seen;
    for (const QString& given : paths) {
        if (!QDir::isAbsolutePath(given) || given.contains(u'\n') || given.contains(u'\r'))
            continue;
        const QString path = QDir::cleanPath(given);
        if (seen.contains(path))
            continue;
        seen.insert(path);
        if (seen.size() > limit)
            ++handed.leftOut;
        else if (QFileInfo(path).isFile())
            handed.paths << path;
    }
    return handed;
}

FileHandoffServer::FileHandoffServer(const QString& lockFolder, QObject* parent)
    : QObject(parent), socketPath(QDir(lockFolder).filePath(QString::fromLatin1(socketName))) {
    const std::optional<sockaddr_un> address = addressOf(socketPath);
    if (!address)
        return;
    // bind fails on an existing path, so a socket file left behind is removed first.
    QFile::remove(socketPath);
    listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // On any failure listening stays -1 and no notifier is made. isListening then reports false
    // and the destructor touches nothing.
    if (listening < 0)
        return;
    if (::bind(listening, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::listen(listening, 4) != 0) {
        ::close(listening);
        listening = -1;
        return;
    }
    notifier = new QSocketNotifier(listening, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &FileHandoffServer::acceptConnections);
}

FileHandoffServer::~FileHandoffServer() {
    if (listening < 0)
        return;
    delete notifier;
    ::close(listening);
    QFile::remove(socketPath);
}

void FileHandoffServer::acceptConnections() {
    for (;;) {
        // The socket is non-blocking, so accept4 fails once no connection is pending. One
        // activation thus drains the whole queue.
        const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0)
            return;
        // Past the limit a connection is closed at once without reading it.
        if (openConnections >= openConnectionLimit) {
            ::close(connection);
            continue;
        }
        ++openConnections;
        auto* reading = new HandoffConnection(
            connection, [this](const QByteArray& message) { messageEnded(message); }, this);
        // The count drops when the connection deletes itself, whether it ended normally or was
        // dropped.
        connect(reading, &QObject::destroyed, this, [this] { --openConnections; });
    }
}

void FileHandoffServer::messageEnded(const QByteArray& message) {
    QStringList paths;
    // Empty pieces, such as the one after the final NUL, are skipped.
    for (const QByteArray& path : message.split('\0'))
        if (!path.isEmpty())
            paths << QFile::decodeName(path);
    const HandedFiles handed = acceptHandedFiles(paths);
    if (!handed.paths.isEmpty())
        Q_EMIT filesReceived(handed.paths, handed.leftOut);
}

// False when the address does not fit, no socket can be made, connect fails because no copy
// listens, or a send fails.
bool handFilesToRunningCopy(const QString& lockFolder, const QStringList& paths) {
    const std::optional<sockaddr_un> address =
        addressOf(QDir(lockFolder).filePath(QString::fromLatin1(socketName)));
    if (!address)
        return false;
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return false;
    // Whole paths only, as many as the running copy reads.
    QByteArray message;
    for (const QString& path : paths) {
        // Made absolute here because the receiver refuses relative paths. A path that would push
        // the message past 1 MiB ends the list, so the receiver never drops the message for its
        // size.
        const QByteArray entry = QFile::encodeName(QFileInfo(path).absoluteFilePath()) + '\0';
        if (message.size() + entry.size() > largestMessage)
            break;
        message += entry;
    }
    bool sent = ::connect(connection, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    // send may write fewer bytes than asked, so it loops on the rest. MSG_NOSIGNAL keeps a closed
    // peer from raising SIGPIPE.
    for (qsizetype written = 0; sent && written < message.size();) {
        const ssize_t wrote =
            ::send(connection, message.constData() + written, size_t(message.size() - written), MSG_NOSIGNAL);
        sent = wrote > 0;
        written += wrote;
    }
    ::close(connection);
    return sent;
}
