#include "english_text.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

bool isChinese(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Typographic characters that compatibility decomposition leaves alone, and what a keyboard gives for them.
struct KeyboardForm {
    QStringView characters;
    QStringView plain;
};
const KeyboardForm keyboardForms[] = {
    {u"\u2018\u2019\u201A\u201B\u2032\u00B4`", u"'"},
    {u"\u201C\u201D\u201E\u201F\u2033\u00AB\u00BB", u"\""},
    {u"\u2010\u2011\u2012\u2013\u2014\u2015\u2212", u"-"},
    {u"\u3002\uFF61", u"."},
    {u"\u3001\uFF64", u","},
    {u"\u3000\t", u" "},
    {u"\u200B\u200C\u200D\uFEFF", u""},
};

QString keyboardForm(QChar c) {
    for (const KeyboardForm& form : keyboardForms) {
        if (form.characters.contains(c))
            return form.plain.toString();
    }
    return QString(c);
}

QString keyboardText(const QString& line) {
    QString mapped;
    for (const QChar c : line)
        mapped += keyboardForm(c);
    // Full-width forms, odd spaces and ligatures decompose to ASCII; accents become separate marks.
    const QString decomposed = mapped.normalized(QString::NormalizationForm_KD);
    QString plain;
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    }
    return plain;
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
        const bool unpairedQuote = (last == u'"' || last == u'\'') && english.count(last) % 2 == 1;
        if (!separators.contains(last) && !unpairedQuote)
            break;
        english.chop(1);
    }
    return english;
}

} // namespace

QString englishPart(const QString& line) {
    const QList<uint> characters = keyboardText(line).toUcs4();
    const auto chinese =
        std::find_if(characters.begin(), characters.end(), [](uint c) { return isChinese(c); });
    QString english = QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                                        chinese - characters.begin())
                          .simplified();
    if (chinese != characters.end())
        english = withoutTranslationLead(english);
    return hasLatinLetter(english) ? english : QString();
}

QString withoutMarkup(const QString& line) {
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>|\\{\\\\[^{}]*\\}"));
    QString text = line;
    text.remove(tag);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}
