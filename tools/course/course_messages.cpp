#include "course_messages.h"

#include <QLocale>
#include <QTranslator>

void speakTheLocaleLanguage() {
    if (!QLocale::system().uiLanguages().value(0).startsWith(QStringLiteral("zh")))
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":/translations/lexorin-course_zh_CN.qm")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
