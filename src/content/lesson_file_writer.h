#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One sentence of a lesson file, in stored order.
struct LessonRow {
    int lesson = 1;
    QString sentence;
    bool normal = true;
    bool male = true;
    QByteArray sound;
};

// Writes a new lesson file holding the rows in the given order. Never replaces an existing file.
// On failure returns false with a reason in error (the file is then not left behind).
bool writeLessonFile(const QString& filePath, const QString& password, const QList<LessonRow>& rows,
                     QString* error = nullptr);
