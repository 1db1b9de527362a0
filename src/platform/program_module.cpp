#include "program_module.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

// From the program's own file, so that helpers can be found before the application object exists.
QStringList moduleFolders() {
    const QDir programFolder(QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path());
    return {programFolder.path(), programFolder.filePath(QStringLiteral(LEXORIN_MODULE_FOLDER_FROM_PROGRAM))};
}

} // namespace

QString programModulePath(const QString& fileName) {
    for (const QString& folder : moduleFolders()) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFile::exists(path))
            return path;
    }
    qWarning("Lexorin: %s not found in %s", qPrintable(fileName), qPrintable(moduleFolders().join(u", ")));
    return {};
}

QFunctionPointer programModuleFunction(const QString& name, const char* function) {
    const QString file = programModulePath(name + QStringLiteral(".so"));
    if (file.isEmpty())
        return nullptr;
    // Never unloaded: objects the module made live until the program ends.
    QLibrary module(file);
    if (const QFunctionPointer address = module.resolve(function))
        return address;
    qWarning("Lexorin: module %s: %s", qPrintable(file), qPrintable(module.errorString()));
    return nullptr;
}
