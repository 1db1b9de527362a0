#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QThread;

// Fetches the version file in the calling thread, as downloadVersionFile() (network/version_download.h).
using VersionDownload = std::function<std::optional<QString>(const QUrl& versionFile, int timeoutMs)>;

// One request for the version file, under way from its making in a thread of its own, so that the program
// goes on building (and the TLS set-up uses another core) while it runs.
class VersionRequest {
public:
    VersionRequest(const VersionDownload& download, const QUrl& versionFile, int timeoutMs);
    // Waits for the request to end.
    ~VersionRequest();

    // The body of the version file as fetched, or nothing on any failure (no network, no answer within the
    // timeout, an error status, a body too large to be a version file). Blocks until the request has ended,
    // running a local event loop.
    std::optional<QString> waitForVersionText();

private:
    // Written by the request's thread before it ends, read only after.
    std::optional<QString> versionText;
    std::unique_ptr<QThread> thread;
};

// How long the start waits at most for the version file.
inline constexpr int updateCheckTimeoutMs = 60'000;

// Asks the product's web server for the newest version number at start-up.
class UpdateCheck {
public:
    // The program downloads through its helper (VersionCheckProcess), tests directly.
    UpdateCheck(QUrl versionFile, VersionDownload download, int timeoutMs = updateCheckTimeoutMs);

    // Sends the request and returns at once.
    std::unique_ptr<VersionRequest> start() const;
    // Sends the request and waits for its answer (see VersionRequest::waitForVersionText).
    std::optional<QString> fetchVersionText() const;

private:
    QUrl versionFile;
    VersionDownload download;
    int timeoutMs;
};

// True when the version text's leading number is above the program's own version (the project's, 7.3).
bool isNewerVersion(const QString& versionText);

// "软件已升级至8.0版，请下载安装最新版本！", with the version text exactly as fetched.
QString newerVersionMessage(const QString& versionText);
