#pragma once

#include "library/course_maker.h"
#include "timed_sentences.h"

#include <functional>
#include <optional>
#include <vector>

class SpeechScorer;

// Listens to each sentence of a recording as the import cuts it, with the follow-reading scorer: whether
// the clip says its sentence. Clips are cut on the calling thread and heard on a thread per scorer, so
// that with a scorer per core every core listens. Nothing when the recording cannot be read or `cancelled`
// says stop; each sentence listened to is told to `listened`, in order, on the calling thread.
struct ClipListening {
    std::vector<SpeechScorer*> scorers; // at least one
    std::function<bool()> cancelled;
    std::function<void()> listened;
};
std::optional<QList<SentenceCheck>>
listenToClips(const QString& audioPath, const QList<TimedSentence>& sentences, ClipListening& listening);

// The verdict on a clip in which the recogniser heard this share of the sentence's words (none: -1).
SentenceCheck::Verdict verdictOf(int percent);

int confirmedIn(const QList<SentenceCheck>& checks);

// The sentences with every time moved by shiftMs (a time before the recording's start becomes its start).
QList<TimedSentence> shiftedBy(const QList<TimedSentence>& sentences, qint64 shiftMs);
