/*
 * Finds the first lesson number in a file's base name and turns it into a sort key. The number may
 * be written in digits or in Chinese numerals after 第, and a name without one gets the largest
 * key.
 */
#include "number_in_name.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace {

int unitOf(QChar c) {
    switch (c.unicode()) {
    case u'十':
        return 10;
    case u'百':
        return 100;
    case u'千':
        return 1000;
    default:
        return 0;
    }
}

int digitOf(QChar c) {
    if (c == u'〇')
        return 0;
    if (c == u'两')
        return 2;
    return int(QStringView(u"零一二三四五六七八九").indexOf(c));
}

// "二十一" is 21, "十三" 13, "一百零五" 105; a run without units ("二〇一二") is read digit by digit.
qint64 chineseNumber(QStringView numerals) {
    // With no unit character, the run is read as positional digits.
    const bool hasUnits =
        std::any_of(numerals.begin(), numerals.end(), [](QChar c) { return unitOf(c) > 0; });
    qint64 total = 0;
    qint64 digit = 0;
    for (const QChar c : numerals) {
        if (!hasUnits) {
            total = total * 10 + digitOf(c);
        } else if (const int unit = unitOf(c)) {
            // Only 十 takes an implied one: "十三" adds 1×10, then 3. A digit is held until its unit
            // comes or the run ends.
            total += (digit == 0 && unit == 10 ? 1 : digit) * unit;
            digit = 0;
        } else {
            digit = digitOf(c);
        }
    }
    // Whatever digit follows the last unit counts as ones: "二十一" is 20 + 1.
    return total + digit;
}

} // namespace

std::optional<qint64> numberInName(const QString& path) {
    // Fifteen digits at most: a longer run is no lesson number, and more would overflow.
    static const QRegularExpression number(
        QStringLiteral(u"([0-9]{1,15})|第([零〇一二两三四五六七八九十百千]{1,12})"));
    const QRegularExpressionMatch match = number.match(QFileInfo(path).completeBaseName());
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern takes whichever form comes first in the name; group 1 is set only when that form
    // is digits.
    if (match.hasCaptured(1))
        return match.captured(1).toLongLong();
    return chineseNumber(match.capturedView(2));
}

qint64 lessonOrderKey(const QString& path) {
    return numberInName(path).value_or(std::numeric_limits<qint64>::max());
}
