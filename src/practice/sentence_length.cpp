/*
 * Cuts a stored sentence to longestSentence characters, adding a notice to the shown text only
 * when it was cut.
 */
#include "sentence_length.h"

QString practisedSentence(const QString& stored) {
    return stored.left(longestSentence);
}

QString shownSentence(const QString& stored) {
    if (stored.size() <= longestSentence)
        return stored;
    return practisedSentence(stored) +
           QStringLiteral("\n（这个句子太长，只练习前 %1 个字符。）").arg(longestSentence);
}
