#pragma once

#include <QChar>
#include <QString>

// The keys the lesson boxes and the follow box let through. Backspace is '\b', Enter '\r'.
namespace BoxFilters {

constexpr QChar backspace = u'\b';
constexpr QChar enter = u'\r';
// The largest lesson count of any series.
constexpr int highestLessonNumber = 324;

// Digits, Backspace and Enter, as long as the box text with the key put at its end reads at most 324.
bool lessonBoxAccepts(const QString& boxText, QChar key);

// Digits and Backspace, as long as the box text with the key put at its end reads at most 9.
bool followBoxAccepts(const QString& boxText, QChar key);

// The same for the count of plays, which reads at least 1: a sentence is always heard.
bool readBoxAccepts(const QString& boxText, QChar key);

} // namespace BoxFilters
