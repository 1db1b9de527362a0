/*
 * Picks the English out of a line of course text, and separately strips subtitle markup.
 * englishPart maps the line to typeable characters, cuts it at the first character in the ranges
 * isChinese tests, collapses blanks, and trims what led into the translation. withoutMarkup works
 * by one regular expression and fixed replacements.
 */
#include "english_text.h"

#include "course_sentence.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

bool isChinese(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool hasLatinLetter(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

// What stood between the English and the translation cut off behind it: blanks, a separator, the
// translation's opening bracket or quote.
QString withoutTranslationLead(QString english) {
    static const QString separators = QStringLiteral(" /|\\-([{:");
    while (!english.isEmpty()) {
        const QChar last = english.back();
        // A trailing quote is cut only when its count in the text is odd. In `He said "yes"` the
        // count is 2, so the quote stays; in `He said "yes" "` the count is 3, so the last one
        // goes.
        const bool unpairedQuote = (last == u'"' || last == u'\'') && english.count(last) % 2 == 1;
        if (!separators.contains(last) && !unpairedQuote)
            break;
        english.chop(1);
    }
    return english;
}

} // namespace

QString englishPart(const QString& line) {
    // Taken as UCS-4 so that characters beyond U+FFFF, which isChinese tests up to 0x3FFFF, are
    // seen whole rather than as surrogate halves.
    const QList<uint> characters = typeableForm(line).toUcs4();
    const auto chinese =
        std::find_if(characters.begin(), characters.end(), [](uint c) { return isChinese(c); });
    // The length is the offset of the first Chinese character, or the whole line when there is
    // none.
    QString english = QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                                        chinese - characters.begin())
                          .simplified();
    if (chinese != characters.end())
        english = withoutTranslationLead(english);
    // A line of digits or punctuation only, with no ASCII letter, gives an empty string.
    return hasLatinLetter(english) ? english : QString();
}

QString withoutMarkup(const QString& line) {
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>|\\{\\\\[^{}]*\\}"));
    QString text = line;
    // Tags are removed before entities are decoded, so "&lt;i&gt;" ends up as the text "<i>"
    // rather than being removed.
    text.remove(tag);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // &amp; is decoded last, so "&amp;lt;" becomes "&lt;" and not "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}
