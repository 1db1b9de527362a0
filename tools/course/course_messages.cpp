/*
 * Translates messages through a Chinese translator once speakChinese has loaded it, falling back
 * to the application's own translate, which gives the English source when nothing matches.
 */
#include "course_messages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>
#include <atomic>
#include <mutex>

namespace {

// Loaded once and never changed after, so that any thread may read it.
std::atomic<const QTranslator*> chosenTranslation{nullptr};

} // namespace

QString CourseMessages::tr(const char* sourceText, const char* disambiguation, int n) {
    if (const QTranslator* chinese = chosenTranslation.load()) {
        QString translated = chinese->translate("CourseMessages", sourceText, disambiguation, n);
        // An empty result means the message is missing from the translation, so the fallback below
        // answers it.
        if (!translated.isEmpty())
            return translated;
    }
    return QCoreApplication::translate("CourseMessages", sourceText, disambiguation, n);
}

void speakChinese() {
    static std::once_flag loaded;
    // call_once loads the file once, however many threads ask. If loading fails, the pointer stays
    // null and messages stay English.
    std::call_once(loaded, [] {
        static QTranslator translator;
        if (translator.load(QStringLiteral(":/translations/lexorin-course_zh_CN.qm")))
            chosenTranslation = &translator;
    });
}

void speakTheLocaleLanguage() {
    if (QLocale::system().uiLanguages().value(0).startsWith(QStringLiteral("zh")))
        speakChinese();
}

QString shownFile(const QString& path) {
    return QFileInfo(path).fileName();
}
