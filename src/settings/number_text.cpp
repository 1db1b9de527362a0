/*
 * Reads a leading decimal number out of settings text and writes numbers back as text.
 * leadingNumber gathers a sign, digits, one point and one exponent, skipping spaces, tabs and
 * newlines, and stops at the first other character; numberFromText parses that with from_chars and
 * answers 0 when nothing is readable or the text is too long. The writers print whole values below
 * 1e15 without a fraction and others with 15 significant digits.
 */
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool isSkipped(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Collects the characters that form the leading number, dropping the skipped blanks between them.
std::string leadingNumber(QStringView text) {
    std::string number;
    bool sawDigit = false, sawPoint = false, sawExponent = false, exponentDigits = false;
    size_t exponentStart = 0;
    for (QChar c : text) {
        if (isSkipped(c))
            continue;
        const bool atStart = number.empty();
        // A sign is accepted only first or directly after the exponent mark, e.g. "1 e-3" gathers
        // "1e-3".
        const bool afterExponentMark = sawExponent && number.size() == exponentStart;
        if (isDigit(c)) {
            (sawExponent ? exponentDigits : sawDigit) = true;
        } else if ((c == u'+' || c == u'-') && (atStart || afterExponentMark)) {
        } else if (c == u'.' && !sawPoint && !sawExponent) {
            sawPoint = true;
        } else if ((c == u'e' || c == u'E') && sawDigit && !sawExponent) {
            sawExponent = true;
            exponentStart = number.size() + 1;
        } else {
            // The first character that does not fit ends the number, e.g. "12abc" gives "12" and
            // "--5" gives "-".
            break;
        }
        number.push_back(char(c.unicode()));
    }
    if (!sawDigit)
        return {};
    if (sawExponent && !exponentDigits)
        number.erase(exponentStart - 1);
    return number;
}

QString numberDigits(double value) {
    // Whole values below 1e15 print without a fraction, e.g. 20.0 gives "20", while 0.9 gives
    // "0.9".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

} // namespace

double numberFromText(QStringView text) {
    if (text.size() > longestNumberText)
        return 0;
    std::string number = leadingNumber(text);
    if (!number.empty() && number.front() == '+')
        number.erase(0, 1);
    // from_chars always reads a point, whatever the locale the program runs in.
    double value = 0;
    // The result is not checked: unparsed or out-of-range text leaves `value` at 0, e.g. "1e999"
    // gives 0.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

QString shownNumberText(const QString& text) {
    return text.size() > longestNumberText ? QString() : text;
}

QString plainNumberText(double value) {
    return numberDigits(value);
}

QString signBlankNumberText(double value) {
    const QString digits = numberDigits(value);
    // Values that are not negative get a leading blank in the place of the minus sign.
    return value < 0 ? digits : u' ' + digits;
}
