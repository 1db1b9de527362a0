#pragma once

#include <QString>

// The course library's messages: written in English, told in Chinese once Chinese is chosen. The
// translation lives in translations/lexorin-course_zh_CN.ts (`cmake --build build --target
// update_translations` gathers new messages into it) and is held by the library itself, not installed in
// the application, so that the program's course module may choose it on the thread that makes a course.
class CourseMessages {
public:
    // The message in the language chosen, as Qt's tr() gives it; safe on any thread.
    static QString tr(const char* sourceText, const char* disambiguation = nullptr, int n = -1);
};

// Messages in Chinese from now on. The program's course module chooses it, as Lexorin speaks Chinese.
void speakChinese();
// Chinese when the messages' locale (LC_ALL, LC_MESSAGES or LANG) is Chinese; English otherwise.
void speakTheLocaleLanguage();

// A file as messages name it: its name, without the folder it was found in.
QString shownFile(const QString& path);
