#include "text_decoding.h"

#include "course_messages.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <map>
#include <optional>

namespace {

// Text of one byte per character holds no zero bytes, while UTF-16 holds one in every character below
// U+0100, which time stamps, digits, blanks and line breaks are: zeros in one byte of most pairs and
// hardly any in the other tell UTF-16 and its byte order.
std::optional<QStringConverter::Encoding> unmarkedUtf16(const QByteArray& bytes) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return std::nullopt;
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        if (bytes[index] == 0)
            ++(index % 2 == 0 ? evenZeros : oddZeros);
    }
    const qsizetype units = bytes.size() / 2;
    if (oddZeros * 8 >= units && evenZeros * 4 < oddZeros)
        return QStringConverter::Utf16LE;
    if (evenZeros * 8 >= units && oddZeros * 4 < evenZeros)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// The text in the encoding, or nothing when it is not valid in it. Decoders of the system's conversion
// library do not always report an error; they put U+FFFD where the bytes mean nothing, which text in
// these encodings cannot hold otherwise.
std::optional<QString> strictlyDecoded(QStringDecoder decoder, QByteArrayView bytes) {
    const QString text = decoder(bytes);
    const bool replaced = qstrcmp(decoder.name(), "UTF-8") != 0 && text.contains(QChar::ReplacementCharacter);
    return decoder.hasError() || replaced ? std::nullopt : std::optional(text);
}

struct LineEncoding {
    const char* name;
    QStringDecoder decoder() const { return QStringDecoder(name, QStringDecoder::Flag::Stateless); }
};

// Tried in this order: UTF-8 is rarely valid by chance; Chinese material that is not UTF-8 is almost always
// GBK; European text from old editors is Windows-1252, which reads nearly any byte.
const LineEncoding lineEncodings[] = {{"UTF-8"}, {"GB18030"}, {"windows-1252"}};

bool isAscii(QByteArrayView line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return quint8(c) < 0x80; });
}

struct DecodedLine {
    QString text;
    const char* encoding = nullptr; // none for a line of ASCII, which every encoding reads alike
};

DecodedLine decodeLine(QByteArrayView line) {
    if (isAscii(line))
        return {QString::fromLatin1(line), nullptr};
    for (const LineEncoding& encoding : lineEncodings) {
        QStringDecoder decoder = encoding.decoder();
        if (!decoder.isValid())
            continue;
        if (const std::optional<QString> text = strictlyDecoded(std::move(decoder), line))
            return {*text, encoding.name};
    }
    // Only bytes no encoding above defines remain: each becomes U+FFFD.
    return {QString::fromUtf8(line), "UTF-8"};
}

// Each line in the first encoding that reads it; lines read otherwise than most are warned about.
DecodedText decodeLineByLine(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    QList<DecodedLine> decoded;
    std::map<QByteArray, int> linesPerEncoding;
    for (const QByteArray& line : lines) {
        decoded.append(decodeLine(line));
        if (decoded.back().encoding)
            ++linesPerEncoding[decoded.back().encoding];
    }
    const auto most = std::max_element(linesPerEncoding.begin(), linesPerEncoding.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    DecodedText result;
    QStringList texts;
    for (qsizetype index = 0; index < decoded.size(); ++index) {
        const DecodedLine& line = decoded[index];
        texts.append(line.text);
        if (line.encoding && most != linesPerEncoding.end() && most->first != line.encoding)
            result.warnings.append(
                {int(index) + 1,
                 CourseMessages::tr("read as %1, while most of the file is %2")
                     .arg(QString::fromLatin1(line.encoding), QString::fromLatin1(most->first))});
    }
    result.text = texts.join(u'\n');
    return result;
}

} // namespace

DecodedText decodeCourseText(const QByteArray& bytes) {
    // A byte-order mark settles the encoding, and the decoder drops it.
    if (const auto marked = QStringConverter::encodingForData(bytes))
        return {QStringDecoder(*marked)(bytes), {}};
    if (const auto utf16 = unmarkedUtf16(bytes)) {
        if (const std::optional<QString> text = strictlyDecoded(QStringDecoder(*utf16), bytes))
            return {*text, {}};
    }
    if (const std::optional<QString> text = strictlyDecoded(QStringDecoder(QStringDecoder::Utf8), bytes))
        return {*text, {}};
    return decodeLineByLine(bytes);
}

std::optional<DecodedText> readCourseTextFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error =
            file.exists() ? CourseMessages::tr("not allowed to read it") : CourseMessages::tr("no such file");
        return std::nullopt;
    }
    const QByteArray bytes = file.read(largestTextFileBytes + 1);
    if (bytes.size() > largestTextFileBytes) {
        *error = CourseMessages::tr("larger than %1 MiB, too large for a text of lessons")
                     .arg(largestTextFileBytes >> 20);
        return std::nullopt;
    }
    return decodeCourseText(bytes);
}
