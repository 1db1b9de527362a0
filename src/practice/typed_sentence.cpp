/*
 * Walks a sentence key by key, mapping each character to its keys with keyboardKeys and stepping
 * past characters keyboardTypes rejects.
 */
#include "typed_sentence.h"

#include "keyboard_keys.h"

void TypedSentence::start(const QString& text) {
    sentence = text;
    position = 0;
    keysTaken = 0;
    skipUntypeable();
}

void TypedSentence::skipUntypeable() {
    while (position < sentence.size() && !keyboardTypes(sentence.at(position)))
        ++position;
}

QString TypedSentence::nextKeys() const {
    return complete() ? QString() : keyboardKeys(sentence.at(position));
}

QString TypedSentence::nextKey() const {
    return nextKeys().mid(keysTaken, 1);
}

void TypedSentence::takeKey() {
    // For "…" with three keys, the third takeKey makes keysTaken 3 and takes the character.
    if (++keysTaken >= nextKeys().size())
        takeCharacter();
}

void TypedSentence::takeCharacter() {
    ++position;
    keysTaken = 0;
    skipUntypeable();
}

QString TypedSentence::boxText() const {
    // A part-typed character shows only its keys so far, e.g. ".." before the "_".
    return sentence.left(position) + nextKeys().left(keysTaken) + u'_';
}
