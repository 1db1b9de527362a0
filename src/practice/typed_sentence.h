#pragma once

#include <QString>

// A sentence being typed character by character: the box shows the characters taken so far, then "_".
class TypedSentence {
public:
    void start(const QString& text) {
        sentence = text;
        position = 0;
    }
    // The next character to type; empty past the end.
    QString next() const { return sentence.mid(position, 1); }
    void takeNext() { ++position; }
    bool complete() const { return position >= sentence.size(); }
    QString boxText() const { return sentence.left(position) + u'_'; }

private:
    QString sentence;
    qsizetype position = 0;
};
