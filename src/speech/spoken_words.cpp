/*
 * Splits a sentence into the words a learner can say in one pass: the current word grows while
 * each character is a letter or digit, or joins two parts of a word, and any other character ends
 * it. pronunciationKey lowercases a word for dictionary lookup.
 */
#include "speech/spoken_words.h"

namespace {

bool isWordCharacter(QChar character) {
    return character.isLetterOrNumber();
}

// An apostrophe or hyphen joins two parts of a word; a comma or stop joins two digits of a number.
bool joinsWordParts(const QString& text, qsizetype index) {
    // A joiner needs a character on each side, so one at the start or end of the text, as in
    // "well-", never joins.
    if (index == 0 || index + 1 >= text.size())
        return false;
    const QChar before = text[index - 1];
    const QChar after = text[index + 1];
    const QChar joiner = text[index];
    if (joiner == u'\'' || joiner == u'-')
        return isWordCharacter(before) && isWordCharacter(after);
    if (joiner == u',' || joiner == u'.')
        return before.isDigit() && after.isDigit();
    return false;
}

} // namespace

QStringList spokenWords(const QString& sentence) {
    QStringList words;
    QString word;
    for (qsizetype index = 0; index < sentence.size(); ++index) {
        // The non-empty test keeps a joiner from starting a word. "a--b" gives a and b, because
        // neither hyphen has a word character on both sides.
        if (isWordCharacter(sentence[index]) || (!word.isEmpty() && joinsWordParts(sentence, index))) {
            word.append(sentence[index]);
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

QString pronunciationKey(const QString& word) {
    return word.toLower();
}
