#pragma once

#include "history/history_store.h"
#include "memory_model.h"
#include "review_item.h"
#include "review_queue.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class SettingsStore;

// The memory model at the learner's desired retention (90 % unless set otherwise).
MemoryModel reviewModel(const SettingsStore& settings);
// How many items a review set holds (20 unless set otherwise).
int reviewSetSize(const SettingsStore& settings);

// How many items of the history file are due on `today`; 0 without a history or its review tables. Only
// reads.
int readDueCount(const QString& historyFile, const QDate& today, const MemoryModel& model);
// The items due on `today`, most at risk first, at most `limit`. Only reads.
QList<DueItem> readDueItems(const QString& historyFile, const QDate& today, const MemoryModel& model,
                            int limit);

// Writes one outcome given outside a practice run (graded in 复习, or a sentence added or taken out by hand)
// in a transaction of its own, and answers the item's state after it; none when it could not be written, and
// `trouble`, when given, says why.
std::optional<ReviewItem> storeReviewOutcome(const QString& historyFile, const QString& series, int lesson,
                                             const SentenceOutcome& outcome,
                                             HistoryTrouble* trouble = nullptr);

// 加入复习 from the record's word tables: the sentence of a word dictation missed (listen) or follow-reading
// did not hear (speak) goes into review, in the series and lesson of the last run that kept it. False when no
// run keeps it or it could not be stored.
bool addRecordedSentence(const QString& historyFile, const QString& sentence, const QString& skill,
                         const QDateTime& at, HistoryTrouble* trouble = nullptr);
