#include "program_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

QStringList moduleFolders() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return {programFolder.path(), programFolder.filePath(QStringLiteral(LEXORIN_MODULE_FOLDER_FROM_PROGRAM))};
}

} // namespace

QFunctionPointer programModuleFunction(const QString& name, const char* function) {
    for (const QString& folder : moduleFolders()) {
        const QString file = QDir(folder).filePath(name + QStringLiteral(".so"));
        if (!QFile::exists(file))
            continue;
        // Never unloaded: objects the module made live until the program ends.
        QLibrary module(file);
        if (const QFunctionPointer address = module.resolve(function))
            return address;
        qWarning("Lexorin: module %s: %s", qPrintable(file), qPrintable(module.errorString()));
        return nullptr;
    }
    qWarning("Lexorin: module %s not found in %s", qPrintable(name), qPrintable(moduleFolders().join(u", ")));
    return nullptr;
}
