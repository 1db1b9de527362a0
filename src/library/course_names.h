#pragma once

#include <QHash>
#include <QString>

// The names learners gave the courses in a lesson folder, by series code; a series without a file, a file
// that does not open and a course without a name of its own are left out. The chosen series' file is read
// under the active name while it carries that name. Opening a file derives its key, tens of milliseconds a
// file: called away from any window.
QHash<QString, QString> courseNamesBySeries(const QString& lessonFolder, const QString& password,
                                            const QString& chosenSeriesCode);

// A course's own name beside the place it occupies, "我的课程（新概念英语第二册第二辑）"; the place's name
// alone for a course without one.
QString courseNameBesideSlot(const QString& courseName, const QString& seriesCode);
