#pragma once

#include <QString>

class SettingsStore;

// Section names and the keys built from the active series code.
namespace Sections {
inline const QString chooseLesson = QStringLiteral("chooselesson");
inline const QString lessonNum = QStringLiteral("lessonnum");
inline const QString recCnt = QStringLiteral("reccnt");
inline const QString readLesson = QStringLiteral("readlesson");
inline const QString followLesson = QStringLiteral("followlesson");
inline const QString listenLesson = QStringLiteral("listenlesson");
inline const QString readTimes = QStringLiteral("readtimes");
inline const QString typeLesson = QStringLiteral("typelesson");
inline const QString typeTimes = QStringLiteral("typetimes");
inline const QString typeRecond = QStringLiteral("typerecond");
inline const QString writeLesson = QStringLiteral("writelesson");
inline const QString listenTimes = QStringLiteral("listentimes");
inline const QString listenRecord = QStringLiteral("listenrecord");
inline const QString listenSlider = QStringLiteral("listenslider");
inline const QString lessonFiles = QStringLiteral("lessonfiles");
} // namespace Sections

// The key of a section that holds one value for the whole program.
inline const QString singleKey = QStringLiteral("1");

// The series code of the active series, read afresh each time: it is the per-series key.
QString perSeriesKey(const SettingsStore& store);

// The series code immediately followed by the lesson box text exactly as it stands (" 3" keeps its blank).
QString perLessonKey(const SettingsStore& store, const QString& lessonBoxText);
