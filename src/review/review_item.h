#pragma once

#include "memory_model.h"

#include <QtGlobal>

// What review knows of one sentence in one skill, derived from its outcomes in order: replaying them from
// none always gives the same state. Days are Julian day numbers of the learner's local calendar.
struct ReviewItem {
    // In review: got wrong once or added by hand, and not taken out since.
    bool inReview = false;
    // Taken out by hand: later grades leave it out until it is added again.
    bool retired = false;
    // Graded since it entered review; an item added by hand and not yet practised is due at once.
    bool graded = false;
    MemoryState memory;
    qint64 lastDay = 0;
    int reviews = 0;
    int lapses = 0;

    bool operator==(const ReviewItem&) const = default;
};

// Outcome grades beyond the four of the memory model.
constexpr int addedByHand = 0;
constexpr int takenOut = -1;

// The item after an outcome of grade `grade` (1–4, addedByHand or takenOut) on local day `day`. An item
// enters review on an Again; every later grade moves it on.
ReviewItem afterOutcome(ReviewItem item, int grade, qint64 day, const MemoryModel& model);

// The local day at which an item falls due; the day it was added, when it has no grade yet.
qint64 dueDay(const ReviewItem& item, const MemoryModel& model);
