#pragma once

#include "history/practice_record.h"
#include "memory_model.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The two skills a sentence is reviewed in, as the history names them.
inline const QString listeningSkill = QStringLiteral("listen");
inline const QString speakingSkill = QStringLiteral("speak");

// A sentence a run went through to its end: its place in the lesson (from 1), its text as practised, when it
// ended and how often it was replayed.
struct PractisedSentence {
    int position = 0;
    QString text;
    QDateTime at;
    int replays = 0;
};

// Dictation: a missed word is Again; none missed but replays beyond the free ones, Hard; otherwise Good.
Grade dictationGrade(bool wordMissed, int replays);
// Follow-reading, from the best repetition: from 90 Good, from 60 Hard, lower or heard not at all Again.
Grade followReadingGrade(std::optional<int> bestScore);

// Each sentence of a dictation or follow-reading run graded from what the run kept of it: its missed words,
// its replays, its repetitions. A follow-reading sentence never listened to has no outcome; typing has none.
QList<SentenceOutcome> gradedOutcomes(const PracticeRecord& run, const QList<PractisedSentence>& sentences);
// The outcomes an older history tells of a run, with no place in the lesson and at the run's end: every
// dictated sentence with a missed word (Again) and every sentence follow-reading scored.
QList<SentenceOutcome> outcomesOfOlderRun(const PracticeRecord& run);
