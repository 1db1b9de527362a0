/*
 * Folds one outcome into a review item's state and derives the local day the item falls due from
 * the memory model.
 */
#include "review_item.h"

#include <algorithm>

ReviewItem afterOutcome(ReviewItem item, int grade, qint64 day, const MemoryModel& model) {
    // Taking out overrides everything and keeps the counts, which a later addedByHand carries into
    // the fresh item.
    if (grade == takenOut) {
        item.inReview = false;
        item.retired = true;
        return item;
    }
    // Added again, it starts afresh; already in review, it stays as it is.
    if (grade == addedByHand) {
        if (item.inReview)
            return item;
        ReviewItem added;
        added.inReview = true;
        added.lastDay = day;
        added.reviews = item.reviews;
        added.lapses = item.lapses;
        return added;
    }
    // Grades outside 1–4 are clamped, so 7 becomes grade 4.
    const Grade given = Grade(std::clamp(grade, 1, 4));
    // Outside review only an Again brings an item in, and a retired item stays out even then.
    if (!item.inReview && (item.retired || given != Grade::Again))
        return item;
    // An item added by hand and never graded starts from first(). A negative day gap counts as 0.
    item.memory = item.inReview && item.graded
                      ? model.next(item.memory, int(std::max<qint64>(0, day - item.lastDay)), given)
                      : model.first(given);
    item.inReview = true;
    item.graded = true;
    item.lastDay = day;
    ++item.reviews;
    if (given == Grade::Again)
        ++item.lapses;
    return item;
}

qint64 dueDay(const ReviewItem& item, const MemoryModel& model) {
    // An ungraded item is due on the day it was added.
    return item.graded ? item.lastDay + model.intervalDays(item.memory.stability) : item.lastDay;
}
