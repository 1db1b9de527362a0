#pragma once

#include "line_warning.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct DecodedText {
    QString text;
    QList<LineWarning> warnings; // lines read in another encoding than the rest of the file
};

// The text of a lyrics, subtitle or course text file. A byte-order mark settles the encoding; UTF-16 is
// also known without one. Otherwise the file is UTF-8 when all of it is; else each line is read as UTF-8,
// as GB18030 (which also reads GBK and GB2312) or as Windows-1252, the first that reads it without an
// error, since files pieced together from several sources mix them. A line read otherwise than most is
// warned about. Line breaks are left as they are.
DecodedText decodeCourseText(const QByteArray& bytes);

// The largest lyrics, subtitle or course text file taken: a long lesson's is some hundred kilobytes, and a
// larger file, decoded and split into lines, would fill the memory.
constexpr qint64 largestTextFileBytes = 8 << 20;

// A text file, decoded; nothing, with the reason in error, when it cannot be read or is larger than
// largestTextFileBytes.
std::optional<DecodedText> readCourseTextFile(const QString& path, QString* error);
