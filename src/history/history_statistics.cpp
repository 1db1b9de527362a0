#include "history_statistics.h"

#include <QHash>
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
    const qsizetype at = std::min(position, sentence.size() - 1);
    if (isWordCharacter(sentence, at))
        return wordAround(sentence, at);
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

QMap<QString, KeyErrorRate> keyErrorRates(const QList<PracticeRecord>& records) {
    QMap<QString, KeyErrorRate> rates;
    for (const PracticeRecord& record : records)
        for (const KeyCount& count : record.keyCounts) {
            KeyErrorRate& rate = rates[count.expected];
            rate.expected += count.count;
            if (count.typed != count.expected)
                rate.wrong += count.count;
        }
    return rates;
}

QMap<QDate, int> minutesPerDay(const QList<PracticeRecord>& records) {
    QMap<QDate, qint64> seconds;
    for (const PracticeRecord& record : records)
        seconds[record.started.toLocalTime().date()] +=
            std::max<qint64>(0, record.started.secsTo(record.ended));
    QMap<QDate, int> minutes;
    for (auto day = seconds.cbegin(); day != seconds.cend(); ++day)
        minutes.insert(day.key(), int((day.value() + 30) / 60));
    return minutes;
}

int currentStreak(const QSet<QDate>& practiceDays, QDate today) {
    QDate day = practiceDays.contains(today) ? today : today.addDays(-1);
    int streak = 0;
    for (; practiceDays.contains(day); day = day.addDays(-1))
        ++streak;
    return streak;
}

int longestStreak(const QSet<QDate>& practiceDays) {
    int longest = 0;
    for (const QDate& day : practiceDays) {
        if (practiceDays.contains(day.addDays(-1)))
            continue;
        int length = 0;
        for (QDate next = day; practiceDays.contains(next); next = next.addDays(1))
            ++length;
        longest = std::max(longest, length);
    }
    return longest;
}

QList<PracticeRecord> scoredDictationRuns(const QList<PracticeRecord>& records) {
    QList<PracticeRecord> scored;
    for (const PracticeRecord& run : records)
        if (run.screen == PracticeKind::Dictation && run.finished)
            scored << run;
    return scored;
}

QList<PracticeRecord> timedTypingRuns(const QList<PracticeRecord>& records) {
    QList<PracticeRecord> timed;
    for (const PracticeRecord& run : records)
        if (run.screen == PracticeKind::Typing && !run.speedSamples.isEmpty())
            timed << run;
    return timed;
}

int accuracyPercent(const PracticeRecord& record) {
    const int keys = record.correctKeys + record.wrongKeys;
    return keys == 0 ? 0 : 100 * record.correctKeys / keys;
}

QList<MissedWord> missedWords(const QList<PracticeRecord>& records) {
    QHash<QString, MissedWord> byWord;
    for (const PracticeRecord& record : records)
        for (const WordMiss& miss : record.wordMisses) {
            MissedWord& word = byWord[miss.word.toLower()];
            word.word = miss.word;
            ++word.count;
            word.sentence = miss.sentence;
        }
    QList<MissedWord> words = byWord.values();
    std::sort(words.begin(), words.end(), [](const MissedWord& a, const MissedWord& b) {
        return a.count != b.count ? a.count > b.count : a.word < b.word;
    });
    return words;
}
