#pragma once

#include "settings/settings_store.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary program folder with its own settings file, for tests that rename and read files.
class ProgramFolder {
    // Declared first: the settings below live in one of them.
    QTemporaryDir dir;
    QTemporaryDir settingsDir;

public:
    ProgramFolder();

    QString path() const { return dir.path(); }
    QString filePath(const QString& name) const { return dir.filePath(name); }
    bool exists(const QString& name) const;
    // Writes a small file whose content names it, so that a test can tell which file went where.
    void putFile(const QString& name, const QByteArray& content = {});
    // Writes files given as "name" (a file whose content is its own name) or "name=content" (a file that
    // came from elsewhere, such as the active file holding one series' data).
    void putFiles(const QStringList& files);
    QByteArray content(const QString& name) const;
    // The lesson files and other files in the folder, sorted, without the settings file.
    QStringList files() const;

    SettingsStore settings;
};

// The bytes of the folder's settings file as they stand on disk.
QByteArray settingsFileContent(const ProgramFolder& folder);
