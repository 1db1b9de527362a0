#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

// Files the learner asked a second copy of the program to open ("Open with" in a file manager) go to the
// running copy, which alone may touch the lesson folder: through a local socket beside the single-copy
// lock, in a folder of the user alone. Plain POSIX sockets keep Qt Network out of the program.

// Listens while the running copy lives; each connection brings absolute paths, each ended by a NUL byte.
class FileHandoffServer : public QObject {
    Q_OBJECT
public:
    // Call only while holding the single-copy lock: a socket left by a killed copy is replaced.
    explicit FileHandoffServer(const QString& lockFolder, QObject* parent = nullptr);
    ~FileHandoffServer() override;

    bool isListening() const { return listening >= 0; }

Q_SIGNALS:
    void filesReceived(const QStringList& paths);

private:
    void acceptConnection();

    QString socketPath;
    int listening = -1;
    QSocketNotifier* notifier = nullptr;
};

// Gives the files, made absolute, to the running copy; false when none listens.
bool handFilesToRunningCopy(const QString& lockFolder, const QStringList& paths);
