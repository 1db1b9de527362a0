#include "course_sentence.h"

#include "course_messages.h"
#include "practice/keyboard_keys.h"
#include "practice/sentence_length.h"

#include <algorithm>

namespace {

// Characters that compatibility decomposition leaves alone or turns into what no keyboard types, and what
// a keyboard gives for them.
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
    {u"\u3000\t\u2028\u2029", u" "},
    {u"\u00D7", u"x"},
    {u"\u00F7\u2044\u2215", u"/"},
    {u"\u00B0", u" degrees "},
    {u"\u00DF", u"ss"},
    {u"\u00E6", u"ae"},
    {u"\u00C6", u"AE"},
    {u"\u0153", u"oe"},
    {u"\u0152", u"OE"},
    {u"\u00F8", u"o"},
    {u"\u00D8", u"O"},
    {u"\u0142", u"l"},
    {u"\u0141", u"L"},
    {u"\u0111", u"d"},
    {u"\u0110", u"D"},
    {u"\u0131", u"i"},
};

QString keyboardForm(QChar c) {
    for (const KeyboardForm& form : keyboardForms) {
        if (form.characters.contains(c))
            return form.plain.toString();
    }
    return QString(c);
}

QString mapped(const QString& text) {
    QString plain;
    for (const QChar c : text)
        plain += keyboardForm(c);
    return plain;
}

// Full-width punctuation is as wide as a character and a blank: a word right after a full-width comma or
// stop, or right before a full-width opening bracket, gets the blank back.
QString spacedFullWidthPunctuation(const QString& text) {
    static const QString pausing = QStringLiteral(u"，．！？；：、。");
    static const QString opening = QStringLiteral(u"（［｛");
    QString spaced;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar c = text[index];
        if (opening.contains(c) && index > 0 && !text[index - 1].isSpace())
            spaced += u' ';
        spaced += c;
        if (pausing.contains(c) && index + 1 < text.size() && text[index + 1].isLetterOrNumber())
            spaced += u' ';
    }
    return spaced;
}

bool isControlOrFormat(QChar c) {
    return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
}

QString codePoint(QChar character) {
    return QStringLiteral("U+") + QString::number(character.unicode(), 16).toUpper().rightJustified(4, u'0');
}

// Where a piece of at most `limit` characters may end: after a sentence end, else after a pause, else at a
// blank, each followed by a blank; 0 when there is none.
qsizetype splitPoint(QStringView text, qsizetype limit) {
    for (const QStringView marks : {QStringView(u".!?"), QStringView(u",;:-")}) {
        for (qsizetype at = limit - 1; at > 0; --at) {
            if (marks.contains(text[at - 1]) && text[at].isSpace())
                return at;
        }
    }
    for (qsizetype at = limit; at > 0; --at) {
        if (text[at].isSpace())
            return at;
    }
    return 0;
}

} // namespace

QString typeableForm(const QString& text) {
    // Full-width forms, odd spaces, ligatures and fractions decompose to ASCII; accents become separate
    // marks. Some decompositions (° in ℃, the fraction slash) need mapping again.
    const QString decomposed =
        mapped(spacedFullWidthPunctuation(text)).normalized(QString::NormalizationForm_KD);
    QString plain;
    for (const QChar c : mapped(decomposed)) {
        if (c.category() != QChar::Mark_NonSpacing && !isControlOrFormat(c))
            plain += c;
    }
    return plain;
}

QStringList sentencePieces(const QString& sentence) {
    QStringList pieces;
    QStringView rest = QStringView(sentence).trimmed();
    while (rest.size() > longestCourseSentence) {
        const qsizetype at = splitPoint(rest, longestCourseSentence);
        // A cut without a blank keeps the two halves of a character beyond U+FFFF together.
        const qsizetype end =
            at > 0 ? at : longestCourseSentence - (rest[longestCourseSentence - 1].isHighSurrogate() ? 1 : 0);
        pieces.append(rest.first(end).trimmed().toString());
        rest = rest.sliced(end).trimmed();
    }
    if (!rest.isEmpty())
        pieces.append(rest.toString());
    return pieces;
}

QStringList untypeableCharacters(const QString& sentence) {
    QStringList untypable;
    for (QChar character : sentence) {
        const QString shown = character.isPrint() ? QString(character) : codePoint(character);
        if (!keyboardTypes(character) && !untypable.contains(shown))
            untypable << shown;
    }
    return untypable;
}

QString untypeableWarning(const QString& sentence) {
    const QStringList untypable = untypeableCharacters(sentence);
    if (untypable.isEmpty())
        return {};
    return CourseMessages::tr("no keyboard types %1, so the sentence cannot be typed in full")
        .arg(untypable.join(u' '));
}

QString sentenceProblem(const QString& sentence) {
    if (sentence.isEmpty())
        return CourseMessages::tr("the sentence is empty");
    if (sentence.size() > longestSentence)
        return CourseMessages::tr("the sentence is %1 characters long; a learner can practise at most %2")
            .arg(sentence.size())
            .arg(longestSentence);
    // Line and paragraph separators break a line as a line feed does.
    const auto control = std::find_if(sentence.begin(), sentence.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
               c.category() == QChar::Separator_Paragraph;
    });
    if (control != sentence.end())
        return CourseMessages::tr("the sentence holds the control character %1").arg(codePoint(*control));
    return {};
}
