#pragma once

#include <QList>
#include <QStringView>

// Where a sentence stands in a paragraph.
struct SentenceSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The sentences of a paragraph of English, in order, without the blanks between them. A sentence ends at
// ".", "!", "?" or "..." with any closing quotes and brackets, where a blank follows and the next word does
// not start in lower case. A full stop does not end one after a title (Mr., Mrs., Ms., Dr., Prof., St.,
// Mt.), after e.g., i.e., vs. or cf., after an initial (J. K. Rowling), or after No. before a number.
// Stops inside a word, as in 3.5, U.S.A or www.example.org, are no ends either.
QList<SentenceSpan> splitSentences(QStringView paragraph);
