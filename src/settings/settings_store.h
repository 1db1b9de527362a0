#pragma once

#include <QSettings>
#include <QString>

// The one gateway to everything the program remembers between runs, for the application "Lexorin".
// Each section is an INI group; every save reaches the disk at once, so a killed program keeps it.
class SettingsStore {
public:
    // The learner's own store: Lexorin/Lexorin.ini in the user's configuration folder.
    SettingsStore();
    // A store kept in the given INI file (tests, tools).
    explicit SettingsStore(const QString& iniFile);

    // Empty text when the section or key was never written, or the store cannot be read.
    QString getSetting(const QString& section, const QString& key) const;
    // False when the value did not reach the file: this run still reads it, a later run does not.
    bool saveSetting(const QString& section, const QString& key, const QString& value);

    // Why saving fails, in words for the learner; empty while the file can be written.
    QString writeProblem() const;

    // Removes what a copy killed while saving left beside the file: the write lock, for which every later
    // save would wait, and the new file it had not yet put in place (NAME.XXXXXX), which would pile up.
    // Only for the single running copy of the program: no other process writes the file.
    void removeLeftoversOfAKilledCopy();

    QString fileName() const { return settings.fileName(); }

private:
    mutable QSettings settings;
    bool lastSaveFailed = false;
};
