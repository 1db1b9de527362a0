#pragma once

#include <QString>

// A sentence being typed key by key: the box shows the characters taken so far, then "_". A typographic
// character is typed with its plain keyboard keys ("…" with three dots) and shown as stored once taken; one
// that no key of an English keyboard types ("£", "℃") is given: shown, and never waited for.
class TypedSentence {
public:
    void start(const QString& text);
    // The key that types the next character, or its next part; empty past the end.
    QString nextKey() const;
    // Takes the next key; a character is taken with its last key.
    void takeKey();
    // Takes what is left of the next character at once.
    void takeCharacter();
    bool complete() const { return position >= sentence.size(); }
    QString boxText() const;
    const QString& text() const { return sentence; }
    // The index of the next character in the sentence.
    qsizetype characterPosition() const { return position; }

private:
    QString nextKeys() const;
    // Moves past the characters no key types.
    void skipUntypeable();

    QString sentence;
    qsizetype position = 0;
    // Keys of the next character typed so far.
    qsizetype keysTaken = 0;
};
