#pragma once

#include <QCoreApplication>

// The tool's messages: written in English, shown in Chinese when the locale's language is Chinese. The
// translation lives in translations/lexorin-course_zh_CN.ts (`cmake --build build --target
// update_translations` gathers new messages into it).
class CourseMessages {
    Q_DECLARE_TR_FUNCTIONS(CourseMessages)
};

// Installs the Chinese translation of the messages when the messages' locale (LC_ALL, LC_MESSAGES or LANG)
// is Chinese; English otherwise.
void speakTheLocaleLanguage();
