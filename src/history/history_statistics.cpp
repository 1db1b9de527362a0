/*
 * Finds the word at or nearest a position in a sentence, and counts streaks of consecutive
 * practice days. A word is a run of letters or digits that may include apostrophes placed between
 * two of them.
 */
#include "history_statistics.h"

#include <algorithm>

namespace {

bool isApostrophe(QChar c) {
    return c == u'\'' || c == u'\u2019';
}

bool isWordCharacter(const QString& text, qsizetype i) {
    if (i < 0 || i >= text.size())
        return false;
    if (text.at(i).isLetterOrNumber())
        return true;
    // An apostrophe, straight or typographic, counts only between two letters or digits, so don't
    // is one word while a quote mark after a word is not part of it.
    return isApostrophe(text.at(i)) && i > 0 && i + 1 < text.size() && text.at(i - 1).isLetterOrNumber() &&
           text.at(i + 1).isLetterOrNumber();
}

WordSpan wordAround(const QString& text, qsizetype i) {
    qsizetype start = i, end = i;
    while (isWordCharacter(text, start - 1))
        --start;
    while (isWordCharacter(text, end + 1))
        ++end;
    return {start, end - start + 1};
}

// The nearest word character from `i` going by `step`, optionally only across signs touching it.
qsizetype findWordCharacter(const QString& text, qsizetype i, int step, bool touchingOnly) {
    for (; i >= 0 && i < text.size(); i += step) {
        if (isWordCharacter(text, i))
            return i;
        if (touchingOnly && text.at(i).isSpace())
            return -1;
    }
    return -1;
}

} // namespace

WordSpan wordSpanAt(const QString& sentence, qsizetype position) {
    // The position is clamped to the last character. On an empty sentence at becomes -1, every
    // search finds nothing, and the span is empty.
    const qsizetype at = std::min(position, sentence.size() - 1);
    if (isWordCharacter(sentence, at))
        return wordAround(sentence, at);
    // The search looks left, then right, each time only as far as the first space, and only then
    // looks across spaces: in "Hi, there" the comma at 2 gives "Hi", and so does the space at 3.
    for (const auto& [step, touchingOnly] : {std::pair{-1, true}, {1, true}, {-1, false}, {1, false}}) {
        const qsizetype found = findWordCharacter(sentence, at, step, touchingOnly);
        if (found >= 0)
            return wordAround(sentence, found);
    }
    return {};
}

QString wordAt(const QString& sentence, qsizetype position) {
    const WordSpan span = wordSpanAt(sentence, position);
    return sentence.mid(span.start, span.length);
}

int currentStreak(const QSet<QDate>& practiceDays, QDate today) {
    // When today has no practice the count starts at yesterday, so an unbroken streak does not
    // drop to zero before today's practice: days Monday and Tuesday, with today Wednesday, give 2.
    QDate day = practiceDays.contains(today) ? today : today.addDays(-1);
    int streak = 0;
    for (; practiceDays.contains(day); day = day.addDays(-1))
        ++streak;
    return streak;
}

int longestStreak(const QSet<QDate>& practiceDays) {
    int longest = 0;
    for (const QDate& day : practiceDays) {
        // Counting starts only at a day whose previous day is absent, so each run of consecutive
        // days is walked once.
        if (practiceDays.contains(day.addDays(-1)))
            continue;
        int length = 0;
        for (QDate next = day; practiceDays.contains(next); next = next.addDays(1))
            ++length;
        longest = std::max(longest, length);
    }
    return longest;
}
