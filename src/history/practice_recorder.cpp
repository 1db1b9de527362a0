/*
 * Gathers one practice run at a time into `current` and hands it to addRunToHistory when the run
 * ends. Most event methods change the record only while `recording`; sentenceSpoken also does
 * while a finished run is held, and setFollowCounts always does. A run ends by finish, by
 * finishLater then release, or by abandon. begin and the destructor first store a held run and end
 * a running one through abandon. Storing grades the completed sentences into outcomes just before
 * the write.
 */
#include "practice_recorder.h"

#include "history_statistics.h"
#include "history_store.h"
#include "history_upgrade.h"
#include "platform/clock.h"
#include "review/review_grades.h"

#include <algorithm>

PracticeRecorder::PracticeRecorder(QString historyFile, const Clock& clock, TroubleHandler troubled,
                                   StoreStepHook step)
    : historyFile(std::move(historyFile)), clock(clock), troubled(std::move(troubled)),
      step(std::move(step)) {}

PracticeRecorder::~PracticeRecorder() {
    release();
    abandon();
}

void PracticeRecorder::begin(PracticeKind screen, const QString& seriesCode, int lesson) {
    // Settled before `current` is reset; recording and held are never both true, so at most one of
    // these acts.
    release();
    abandon();
    current = PracticeRecord{};
    current.screen = screen;
    current.seriesCode = seriesCode;
    current.lesson = lesson;
    current.started = clock.now().toUTC();
    missedSentence.clear();
    missedWordStart = -1;
    practised.clear();
    inHand = {};
    recording = true;
}

void PracticeRecorder::countKey(const QString& expected, const QString& typed) {
    for (KeyCount& count : current.keyCounts)
        if (count.expected == expected && count.typed == typed) {
            // Repeats of one expected/typed pair add to one entry: 's' typed twice for 'a' gives
            // {a, s, 2}.
            ++count.count;
            return;
        }
    current.keyCounts << KeyCount{expected, typed, 1};
}

void PracticeRecorder::keyTyped(const QString& expected, QChar typed, bool right) {
    if (!recording || expected.isEmpty())
        return;
    const QString key = expected.toLower();
    // A right press counts as the key against itself, whatever `typed` holds.
    countKey(key, right ? key : QString(typed).toLower());
    ++(right ? current.correctKeys : current.wrongKeys);
}

void PracticeRecorder::wordMissed(const QString& sentence, qsizetype position) {
    const WordSpan span = wordSpanAt(sentence, position);
    // A span of length 0, or the word last counted, is ignored, so three wrong keys in one word
    // add one miss.
    if (!recording || span.length == 0 || (sentence == missedSentence && span.start == missedWordStart))
        return;
    missedSentence = sentence;
    missedWordStart = span.start;
    current.wordMisses << WordMiss{sentence.mid(span.start, span.length), sentence};
}

void PracticeRecorder::speedSampled(int charactersPerMinute) {
    if (!recording)
        return;
    current.speedSamples << charactersPerMinute;
    current.finalSpeed = charactersPerMinute;
    current.bestSpeed = std::max(current.bestSpeed, charactersPerMinute);
}

void PracticeRecorder::replayed() {
    if (!recording)
        return;
    ++current.replays;
    ++inHand.replays;
}

void PracticeRecorder::sentenceStarted(int position, const QString& sentence) {
    if (recording)
        inHand = {position, sentence, {}, 0};
}

void PracticeRecorder::setFollowCounts(int read, int follow) {
    current.readCount = read;
    current.followCount = follow;
}

void PracticeRecorder::sentenceSpoken(const SpokenRepetition& repetition) {
    if (recording || held)
        current.spoken.append(repetition);
}

void PracticeRecorder::sentenceDone() {
    if (!recording)
        return;
    ++current.sentencesDone;
    // Without sentenceStarted, position stays 0, and the sentence counts as done but is not kept
    // for grading.
    if (inHand.position > 0) {
        inHand.at = clock.now().toUTC();
        practised << inHand;
    }
    inHand = {};
    // The same word in the sentence's next attempt is a new miss.
    missedSentence.clear();
}

bool PracticeRecorder::finish(int score) {
    return finishLater(score) && release();
}

bool PracticeRecorder::finishLater(int score) {
    if (!recording)
        return false;
    current.score = score;
    current.finished = true;
    current.ended = clock.now().toUTC();
    recording = false;
    // Further key events are ignored from here, but sentenceSpoken still adds repetitions until
    // release.
    held = true;
    return true;
}

bool PracticeRecorder::release() {
    if (!held)
        return false;
    // Cleared first, so a failed store is not tried again by a later release or begin.
    held = false;
    return store();
}

bool PracticeRecorder::abandon() {
    if (!recording)
        return false;
    // A run left before any sentence is done is dropped unstored, and false is returned.
    if (current.sentencesDone == 0) {
        recording = false;
        return false;
    }
    recording = false;
    current.ended = clock.now().toUTC();
    return store();
}

bool PracticeRecorder::store() {
    current.outcomes = gradedOutcomes(current, practised);
    HistoryTrouble trouble = HistoryTrouble::None;
    if (addRunToHistory(historyFile, current, &trouble, step))
        return true;
    if (troubled)
        troubled(trouble);
    return false;
}
