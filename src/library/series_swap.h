#pragma once

#include <QString>

class SettingsStore;
struct SeriesEntry;

// Makes the chosen series active by renaming its lesson file to "myaway.lsn" in the lesson folder, and
// gives the active file its library name back. No rename ever replaces a file.
class SeriesSwap {
public:
    SeriesSwap(QString programFolder, SettingsStore& settings);

    // The active file gets the library name of the chosen series back; nothing happens without an active
    // file or for a code the catalogue does not know.
    void myawaytolib();

    // The chosen series' file takes the active name and its counts are published; when its file is
    // missing, series 4001 is made active instead. Returns whether a lesson file is active afterwards.
    bool libtomyaway();

    // The active file gets the library name of the given series back. False when nothing was renamed.
    bool returnActiveFile(const QString& seriesCode);

    // The series' library file takes the active name. False when nothing was renamed.
    bool activateLibraryFile(const SeriesEntry& entry);

    bool hasActiveFile() const;
    bool hasLibraryFile(const SeriesEntry& entry) const;
    QString activeFilePath() const;
    QString libraryFilePath(const SeriesEntry& entry) const;

private:
    bool activateFallbackSeries();

    QString folder;
    SettingsStore& settings;
};
