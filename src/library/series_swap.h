#pragma once

#include "content/lesson_file_counts.h"

#include <QString>
#include <functional>

class SettingsStore;
struct SeriesEntry;

// The name every practice screen opens: the series in use carries it while the program runs.
inline const QString activeLessonFileName = QStringLiteral("myaway.lsn");

// The active lesson file in a lesson folder.
QString activeLessonFilePath(const QString& lessonFolder);

// Called after every lasting step of a swap with what was done: "save chooselesson 1001" or
// "rename voa001.lsn myaway.lsn". Lets a test stop the program between two steps.
using SwapStepHook = std::function<void(const QString& step)>;

// Makes the chosen series active by renaming its lesson file to "myaway.lsn" in the lesson folder, and
// gives the active file its library name back. No rename ever replaces a file.
//
// The chosen series is saved before its file takes the active name, and changes only while no file has
// that name: at every instant a file under the active name holds the series the settings name. A program
// killed between two steps thus leaves files and settings that the next start's entry steps put right.
class SeriesSwap {
public:
    SeriesSwap(QString lessonFolder, SettingsStore& settings, SwapStepHook afterStep = {});

    // The active file gets the library name of the chosen series back; nothing happens without an active
    // file or for a code the catalogue does not know.
    void myawaytolib();

    // The chosen series' file takes the active name and its counts are published; when its file is
    // missing, series 4001 is made active instead. Returns whether a lesson file is active afterwards.
    bool libtomyaway();

    // Records the series as chosen, gives its file the active name and publishes its counts. Nothing
    // changes when a file already has the active name, the choice cannot be saved, or the rename fails.
    bool chooseSeries(const SeriesEntry& entry);

    // The active file gets the library name of the given series back. False when nothing was renamed.
    bool returnActiveFile(const QString& seriesCode);

    // The library file of the chosen series takes the active name. False when nothing was renamed.
    bool activateLibraryFile(const SeriesEntry& entry);

    bool hasActiveFile() const;
    bool hasLibraryFile(const SeriesEntry& entry) const;
    QString activeFilePath() const;
    QString libraryFilePath(const SeriesEntry& entry) const;

private:
    bool activateFallbackSeries();
    void publishCounts(const LessonFileCounts& counts);
    bool save(const QString& section, const QString& value);
    bool rename(const QString& from, const QString& to);
    QString chosenCode() const;

    QString folder;
    SettingsStore& settings;
    SwapStepHook afterStep;
};
