#pragma once

#include <QByteArray>
#include <QString>

// The text of a lyrics, subtitle or course text file: UTF-8 (with or without a byte-order mark), UTF-16 with
// a mark, or else GB18030, which also reads GBK and GB2312. Line breaks are left as they are.
QString decodeCourseText(const QByteArray& bytes);
