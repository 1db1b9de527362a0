#pragma once

#include <QString>

class SettingsStore;

// Section names, by the role of what they hold; the stored names stay as learners' settings files have them.
namespace Sections {
// The series whose lesson file carries the active name, and the counts published for it.
inline const QString chosenSeries = QStringLiteral("chooselesson");
inline const QString seriesLessonCount = QStringLiteral("lessonnum");
inline const QString seriesSentenceCount = QStringLiteral("reccnt");
// Follow-reading, per series: how often each sentence is played and how often it is repeated aloud, and the
// lesson to practise next, which is stored in the section "listenlesson". Per lesson: how often it was read.
inline const QString followReadingPlays = QStringLiteral("readlesson");
inline const QString followReadingRepeats = QStringLiteral("followlesson");
inline const QString followReadingLesson = QStringLiteral("listenlesson");
inline const QString followReadingCount = QStringLiteral("readtimes");
// Typing: the lesson per series, the practice count per lesson, the best speed ever.
inline const QString typingLesson = QStringLiteral("typelesson");
inline const QString typingCount = QStringLiteral("typetimes");
inline const QString typingRecord = QStringLiteral("typerecond");
// Dictation: the lesson to resume, the practice count and best score per lesson, the pause between replays.
inline const QString dictationLesson = QStringLiteral("writelesson");
inline const QString dictationCount = QStringLiteral("listentimes");
inline const QString dictationRecord = QStringLiteral("listenrecord");
inline const QString dictationPause = QStringLiteral("listenslider");
// Review: the desired retention of the memory model (0.7 to 0.99) and how many items a set holds.
inline const QString reviewRetention = QStringLiteral("reviewretention");
inline const QString reviewSetSize = QStringLiteral("reviewset");
// The lesson files' password, when it differs from the build's.
inline const QString lessonFiles = QStringLiteral("lessonfiles");
} // namespace Sections

// The key of a section that holds one value for the whole program.
inline const QString singleKey = QStringLiteral("1");

// The series code of the active series, read afresh each time: it is the per-series key.
QString perSeriesKey(const SettingsStore& store);

// A lesson's own key: the series code immediately followed by the lesson number ("40013").
QString perLessonKey(const SettingsStore& store, int lesson);

// A lesson's own value. Older versions formed the key from the lesson box's text, which held " 3" whenever
// the dictation screen had filled it in: that key ("4001 3") is read while the lesson's own key holds
// nothing.
QString getLessonSetting(const SettingsStore& store, const QString& section, int lesson);
