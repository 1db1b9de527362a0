#include "text_decoding.h"

#include <QStringDecoder>

QString decodeCourseText(const QByteArray& bytes) {
    // A byte-order mark settles the encoding, and the decoder drops it.
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        return decoder(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Chinese material that is not UTF-8 is almost always GBK; GB18030 is its superset.
    QStringDecoder chinese("GB18030");
    return chinese.isValid() ? chinese(bytes) : text;
}
