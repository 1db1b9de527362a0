#pragma once

#include <QString>
#include <optional>

class Dialogs;
class WebPages;

// How long the helper tries at most to fetch the version file.
inline constexpr int updateCheckTimeoutMs = 60'000;

// True when the version text's leading number is above the program's own version (the project's, 7.3).
bool isNewerVersion(const QString& versionText);

// "软件已升级至8.0版，请下载安装最新版本！", with the version text exactly as fetched.
QString newerVersionMessage(const QString& versionText);

// The update check's answer, whenever it comes: a newer version is told and its download page opened, and
// the caller then ends the program (true). Nothing fetched, or no newer version: nothing happens (false).
bool announceNewerVersion(Dialogs& dialogs, WebPages& webPages, const std::optional<QString>& versionText);
