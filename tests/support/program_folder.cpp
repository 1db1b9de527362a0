/*
 * Implements the temporary program folder: files are written, read and listed by name inside one
 * temporary directory, while the settings file sits in a second one that listing never sees.
 */
#include "program_folder.h"

#include <QDir>
#include <QFile>

ProgramFolder::ProgramFolder() : settings(QDir(settingsDir.path()).filePath("Lexorin.ini")) {}

bool ProgramFolder::exists(const QString& name) const {
    return QFile::exists(filePath(name));
}

void ProgramFolder::putFile(const QString& name, const QByteArray& content) {
    QFile file(filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(content.isNull() ? name.toUtf8() : content);
}

void ProgramFolder::putFiles(const QStringList& files) {
    for (const QString& file : files) {
        const QStringList parts = file.split(u'=');
        // For a bare "a" both parts are "a", so the file holds its own name; "a=x=y" gives the
        // name "a" and the content "y".
        putFile(parts.first(), parts.last().toUtf8());
    }
}

QByteArray ProgramFolder::content(const QString& name) const {
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray settingsFileContent(const ProgramFolder& folder) {
    QFile file(folder.settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList ProgramFolder::files() const {
    return QDir(path()).entryList(QDir::Files, QDir::Name);
}
