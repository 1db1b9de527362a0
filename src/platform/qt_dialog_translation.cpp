/*
 * Loads Qt's Chinese translation once per process. The translator belongs to the application, and
 * is deleted when loading fails.
 */
#include "qt_dialog_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void useChineseQtDialogs() {
    static bool tried = false;
    if (tried)
        return;
    tried = true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
