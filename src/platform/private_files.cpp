/*
 * Creates folders and files by asking for owner-only modes at creation. It narrows existing ones
 * by masking their permissions to the owner's bits.
 */
#include "private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
}

bool makePrivateFolder(const QString& path) {
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    // Makes missing parents first. The root is its own parent, which ends a walk that found no
    // existing folder.
    if (parent == folder || !makePrivateFolder(parent))
        return false;
    // A folder another process made in the meantime still counts.
    return QDir().mkdir(folder, ownerOnly) || QFileInfo(folder).isDir();
}

void makePrivateFile(const QString& path) {
    QFile file(path);
    // NewOnly fails on an existing file, which is then narrowed instead.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        narrowToOwner(path);
}

void narrowToOwner(const QString& path) {
    const QFileInfo file(path);
    // A symbolic link is left alone, so its target's permissions stay as they are.
    if (file.exists() && !file.isSymLink())
        QFile::setPermissions(path, file.permissions() & ownerOnly);
}
