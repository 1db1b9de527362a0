#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <sys/types.h>
#include <thread>

// The update check's download, made by the helper program lexorin-version-check, which the program starts
// first thing: the download overlaps the program's own start on another core, and Qt Network, Kerberos and
// libproxy never map into the program (1.8 MiB kept for as long as it ran).
class VersionCheckProcess {
public:
    // Starts the helper (found as the program's modules are) on the version file. Needs no application
    // object.
    VersionCheckProcess(const QUrl& versionFile, int timeoutMs);
    // Starts the given helper program instead.
    VersionCheckProcess(const QString& helper, const QUrl& versionFile, int timeoutMs);
    // Ends the helper if it still runs.
    ~VersionCheckProcess();
    VersionCheckProcess(const VersionCheckProcess&) = delete;
    VersionCheckProcess& operator=(const VersionCheckProcess&) = delete;

    // Blocks until the helper has ended: the version file's body, or nothing when the download failed or the
    // helper could not run.
    std::optional<QString> versionText();

private:
    void start(const QString& helperProgram, const QUrl& versionFile, int timeoutMs);
    void waitForStart();

    // Written by the starter thread, read once it has been joined.
    pid_t helper = -1;
    int output = -1;
    // Starting a process waits for its exec; the program's start need not.
    std::thread starter;
};
