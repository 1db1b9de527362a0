#pragma once

#include "line_warning.h"

#include <QByteArray>
#include <QList>
#include <QString>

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
