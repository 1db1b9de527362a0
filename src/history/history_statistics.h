#pragma once

#include <QDate>
#include <QSet>
#include <QString>

// Where a word lies in its sentence.
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The word a key at `position` of the sentence belongs to. Letters and digits make words, and so does an
// apostrophe between them ("don't"); punctuation touching a word belongs to it ("dog." and "'Hello"); a
// blank or a free-standing sign belongs to the word before it, or after it at the sentence's start; a
// position past the end belongs to the last word. Empty when the sentence has no word.
WordSpan wordSpanAt(const QString& sentence, qsizetype position);
QString wordAt(const QString& sentence, qsizetype position);

// How often a key was expected and how often something else was pressed instead.
struct KeyErrorRate {
    int expected = 0;
    int wrong = 0;
    double rate() const { return expected == 0 ? 0.0 : double(wrong) / expected; }
};

// Days practised in a row up to today. A streak is still current on a day not practised yet when yesterday
// was practised.
int currentStreak(const QSet<QDate>& practiceDays, QDate today);
int longestStreak(const QSet<QDate>& practiceDays);

// A word missed in dictation, counted with the words differing from it only in case.
struct MissedWord {
    QString word;
    int count = 0;
    // The word and its sentence as missed last.
    QString sentence;

    bool operator==(const MissedWord&) const = default;
};
