#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <thread>

class QSocketNotifier;

// The update check's download, made by the helper program lexorin-version-check, which the program starts
// first thing: the download runs beside the program, which never waits for it, and Qt Network, Kerberos and
// libproxy never map into the program (1.8 MiB kept for as long as it ran).
class VersionCheckProcess : public QObject {
    Q_OBJECT
public:
    // Starts the helper (found as the program's modules are) on the version file. Needs no application
    // object.
    VersionCheckProcess(const QUrl& versionFile, int timeoutMs);
    // Starts the given helper program instead.
    VersionCheckProcess(const QString& helper, const QUrl& versionFile, int timeoutMs);
    // Ends the helper if it still runs: a request that hangs holds nothing at the program's end.
    ~VersionCheckProcess() override;
    VersionCheckProcess(const VersionCheckProcess&) = delete;
    VersionCheckProcess& operator=(const VersionCheckProcess&) = delete;

    // Hears the helper's output from this thread's event loop from now on; `answered` comes once, when the
    // helper has ended. Call it once, with the application object made.
    void listen();

Q_SIGNALS:
    // The version file's body, or nothing when the download failed or the helper could not run.
    void answered(const std::optional<QString>& versionText);

private:
    void start(const QString& helperProgram, const QUrl& versionFile, int timeoutMs);
    void waitForStart();
    void readOutput();
    std::optional<QString> endedHelper();

    // Written by the starter thread, read once it has been joined.
    pid_t helper = -1;
    int output = -1;
    // Starting a process waits for its exec; the program's start need not.
    std::thread starter;
    std::unique_ptr<QSocketNotifier> outputNotifier;
    QByteArray body;
};
