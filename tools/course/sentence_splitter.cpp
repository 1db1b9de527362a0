/*
 * Splits a paragraph into sentence spans in one pass from left to right. splitSentences finds each
 * run of stops together with its closing quotes and brackets. Where a blank or the paragraph's end
 * follows, endsSentence decides from the next word and, for a lone full stop, from the word before
 * it. Text after the last end becomes a final sentence even without a stop.
 */
#include "sentence_splitter.h"

#include <QStringList>

namespace {

// Abbreviations, lower case and without their last stop, that a sentence goes on after.
const QStringList neverFinal = {
    QStringLiteral("mr"),   QStringLiteral("mrs"), QStringLiteral("ms"), QStringLiteral("dr"),
    QStringLiteral("prof"), QStringLiteral("st"),  QStringLiteral("mt"), QStringLiteral("e.g"),
    QStringLiteral("i.e"),  QStringLiteral("vs"),  QStringLiteral("cf"),
};

bool isStop(QChar c) {
    return c == u'.' || c == u'!' || c == u'?';
}

bool isClosing(QChar c) {
    return c == u'"' || c == u'\'' || c == u')' || c == u']';
}

bool isOpening(QChar c) {
    return c == u'"' || c == u'\'' || c == u'(' || c == u'[';
}

qsizetype skipBlanks(QStringView text, qsizetype at) {
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at;
}

// The word before the stop at `stop`, without the quotes or brackets that open it.
QStringView wordBefore(QStringView text, qsizetype stop) {
    qsizetype start = stop;
    while (start > 0 && !text[start - 1].isSpace())
        --start;
    while (start < stop && isOpening(text[start]))
        ++start;
    return text.sliced(start, stop - start);
}

// What follows a single full stop rules out a sentence's end there.
bool stopIsAbbreviation(QStringView word, QStringView next) {
    // The word keeps its inner stops, so "e.g." gives "e.g"; lower-casing lets "DR." match as
    // "Dr." does.
    if (neverFinal.contains(word.toString().toLower()))
        return true;
    const bool initial = word.size() == 1 && word[0].isUpper();
    const bool numberSign =
        word.compare(u"No", Qt::CaseInsensitive) == 0 && !next.isEmpty() && next[0].isDigit();
    return initial || numberSign;
}

// Whether the stops from `stop` to `end` (closing quotes included) end the sentence.
bool endsSentence(QStringView text, qsizetype stop, qsizetype end) {
    qsizetype next = skipBlanks(text, end);
    while (next < text.size() && isOpening(text[next]))
        ++next;
    const QStringView following = text.sliced(next);
    if (!following.isEmpty() && following[0].isLower())
        return false;
    // A full stop followed by another belongs to "..." and, like "!" or "?", ends the sentence
    // without the abbreviation check.
    const bool singleFullStop = text[stop] == u'.' && (stop + 1 == text.size() || text[stop + 1] != u'.');
    return !singleFullStop || !stopIsAbbreviation(wordBefore(text, stop), following);
}

} // namespace

QList<SentenceSpan> splitSentences(QStringView paragraph) {
    QList<SentenceSpan> sentences;
    qsizetype start = skipBlanks(paragraph, 0);
    qsizetype at = start;
    while (at < paragraph.size()) {
        if (!isStop(paragraph[at])) {
            ++at;
            continue;
        }
        const qsizetype stop = at;
        while (at < paragraph.size() && isStop(paragraph[at]))
            ++at;
        while (at < paragraph.size() && isClosing(paragraph[at]))
            ++at;
        // Requiring a blank keeps stops inside a word, as in 3.5, from ending anything.
        const bool blankAfter = at == paragraph.size() || paragraph[at].isSpace();
        if (blankAfter && endsSentence(paragraph, stop, at)) {
            // For "Dr. Smith came. He left." the stop after "Dr" is rejected as a title. The one
            // after "came" gives start 0 and length 15, and start moves past the blank to "He".
            sentences.append({start, at - start});
            start = skipBlanks(paragraph, at);
            at = start;
        }
    }
    // Trimming gives the length without trailing blanks; the start is already past the leading
    // ones.
    const QStringView rest = paragraph.sliced(start).trimmed();
    if (!rest.isEmpty())
        sentences.append({start, rest.size()});
    return sentences;
}
