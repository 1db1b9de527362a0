#pragma once

#include "content/lesson_file_counts.h"

#include <QList>
#include <QString>

struct SelectionOption;

// A series' place in the lesson folder, as a course made by the learner could fill it.
struct SeriesSlot {
    enum class Holds {
        Nothing,      // no file under the series' name: free
        OriginalPack, // a file with the counts the catalogue gives the series
        OwnCourse,    // a file with other counts: a course someone made
        Unreadable,   // a file that does not open as a lesson file
    };
    const SelectionOption* option = nullptr;
    QString filePath;
    Holds holds = Holds::Nothing;
    LessonFileCounts counts; // what the file holds, when it opens
};

// Every series in the selection screen's order, with what the lesson folder holds under its name. Opening
// each file present costs a key derivation, so this runs away from the window.
QList<SeriesSlot> seriesSlots(const QString& lessonFolder, const QString& password);

// The first slot without a file; -1 when every one holds one.
qsizetype firstFreeSlot(const QList<SeriesSlot>& found);
