#pragma once

#include "history_store.h"
#include "practice_record.h"
#include "review/review_grades.h"

#include <QString>
#include <functional>

class Clock;

// What a practice session tells about a run, gathered into a PracticeRecord and appended to the history when
// the run ends. Writing never stops practice: a store that fails costs a line on stderr and a call of
// `troubled` with the reason.
//
//   begin(screen, series, lesson)      when a lesson starts (a running run is abandoned first)
//   keyTyped(expected, typed, right)   every key the run judged, expected as the run's next key
//   wordMissed(sentence, position)     dictation: a wrong key or a shown character at that place
//   speedSampled(cpm)                  typing: every 5 s sample
//   sentenceStarted(position, text)    a sentence starts, at that place (from 1) in the lesson
//   replayed()                         dictation: every automatic replay
//   setFollowCounts(read, follow)      follow-reading: the counts it plays and waits with
//   sentenceSpoken(repetition)         follow-reading: every repetition the recogniser scored
//   sentenceDone()                     a sentence completed; each is graded for review when the run
//                                      is stored
//   finish(score)                      the lesson's end (score for dictation, 0 otherwise)
//   finishLater(score), release()      the lesson's end with details still to come (a repetition being
//                                      scored): stored at release(), at the next begin, or when the
//                                      recorder goes
//   abandon()                          the learner left; stored only after at least one sentence
class PracticeRecorder {
public:
    using TroubleHandler = std::function<void(HistoryTrouble)>;

    PracticeRecorder(QString historyFile, const Clock& clock, TroubleHandler troubled = {},
                     StoreStepHook step = {});
    // A run still going when the session goes is abandoned; one finished and held is stored.
    ~PracticeRecorder();
    PracticeRecorder(const PracticeRecorder&) = delete;
    PracticeRecorder& operator=(const PracticeRecorder&) = delete;

    void begin(PracticeKind screen, const QString& seriesCode, int lesson);
    bool isRecording() const { return recording; }

    void keyTyped(const QString& expected, QChar typed, bool right);
    void wordMissed(const QString& sentence, qsizetype position);
    void speedSampled(int charactersPerMinute);
    void sentenceStarted(int position, const QString& sentence);
    void replayed();
    void setFollowCounts(int read, int follow);
    void sentenceSpoken(const SpokenRepetition& repetition);
    void sentenceDone();

    // Both end the run; true when it was stored.
    bool finish(int score = 0);
    bool abandon();
    // Ends the run at this moment, keeping it to be stored by release(); true when a run was going.
    bool finishLater(int score = 0);
    // Stores a run finished later; true when it was stored.
    bool release();

    // The run as gathered so far.
    const PracticeRecord& record() const { return current; }

private:
    bool store();
    void countKey(const QString& expected, const QString& typed);

    QString historyFile;
    const Clock& clock;
    TroubleHandler troubled;
    StoreStepHook step;
    PracticeRecord current;
    bool recording = false;
    // Finished, not yet stored.
    bool held = false;
    // The word last counted as missed, so that several wrong keys in one word count once.
    QString missedSentence;
    qsizetype missedWordStart = -1;
    // The sentences completed in this run, and the one in hand.
    QList<PractisedSentence> practised;
    PractisedSentence inHand;
};
