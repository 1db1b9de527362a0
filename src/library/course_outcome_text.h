#pragma once

#include "course_maker.h"

#include <QString>

// What the import window tells the learner when a course is made, has failed or was stopped: the lessons
// and sentences, and each line worth a look with its file and line, in Chinese. `seriesName` is the name
// of the series the course went to, `courseName` the learner's own name for the course, if any.
QString courseOutcomeText(const CourseOutcome& outcome, const QString& seriesName,
                          const QString& courseName = {});

// One note as the learner reads it: "Lesson 1.lrc 第 12 行：…".
QString courseNoteText(const CourseNote& note);
