#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

// Files the learner asked a second copy of the program to open ("Open with" in a file manager) go to the
// running copy, which alone may touch the lesson folder: through a local socket beside the single-copy
// lock, in a folder of the user alone. Plain POSIX sockets keep Qt Network out of the program.

// At most this many files are opened at once: more is a mistake, and would keep the import window busy.
inline constexpr qsizetype handedFileLimit = 1000;

// The files a hand-off opens, and how many it left out beyond the limit.
struct HandedFiles {
    QStringList paths;
    qsizetype leftOut = 0;
};

// Keeps the absolute paths of existing regular files, each once and in the order given. Only the first
// `limit` distinct paths are looked at; those beyond are counted as left out. Relative paths, paths holding
// a line break, missing files, folders and devices are refused.
HandedFiles acceptHandedFiles(const QStringList& paths, qsizetype limit = handedFileLimit);

// Listens while the running copy lives; each connection brings absolute paths, each ended by a NUL byte.
// Connections are read as their bytes come, never waiting: a message not complete within one second is
// dropped, so a silent or trickling writer never holds the menu or the ending signals up.
class FileHandoffServer : public QObject {
    Q_OBJECT
public:
    // Call only while holding the single-copy lock: a socket left by a killed copy is replaced.
    explicit FileHandoffServer(const QString& lockFolder, QObject* parent = nullptr);
    ~FileHandoffServer() override;

    bool isListening() const { return listening >= 0; }

Q_SIGNALS:
    // Only when at least one file was accepted.
    void filesReceived(const QStringList& paths, qsizetype leftOut);

private:
    void acceptConnections();
    void messageEnded(const QByteArray& message);

    QString socketPath;
    int listening = -1;
    int openConnections = 0;
    QSocketNotifier* notifier = nullptr;
};

// Gives the files, made absolute, to the running copy; false when none listens.
bool handFilesToRunningCopy(const QString& lockFolder, const QStringList& paths);
