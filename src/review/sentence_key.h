#pragma once

#include <QString>

// The text of a sentence reduced to what makes it the same sentence: small letters, single blanks, no blanks
// at either end. A course imported again with the same sentences keeps its review items.
QString normalisedSentence(const QString& text);
// A short hash of the normalised text (16 hexadecimal digits), the sentence's part of a review item's key.
QString sentenceHash(const QString& text);
