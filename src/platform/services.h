#pragma once

#include <QString>
#include <functional>

class Clock;
class CourseMaker;
class Dialogs;
class KeptVoices;
class MediaPlayerFactory;
class Pointer;
class SettingsStore;
class TimerSource;
class WebPages;

// Everything a screen needs from outside itself, made once in main() and handed down.
struct Services {
    // Lesson files, the active-series swap and the temporary sentence audio.
    QString lessonFolder;
    // What the program only reads: the key sound.
    QString resourceFolder;
    SettingsStore& settings;
    TimerSource& timers;
    MediaPlayerFactory& players;
    Dialogs& dialogs;
    WebPages& webPages;
    Pointer& pointer;
    Clock& clock;
    // Makes courses from the learner's recordings or text (the import window).
    CourseMaker& courses;
    // Follow-reading's repetitions of the lesson last left, for playing back on coming back.
    KeptVoices& keptVoices;
    // The practice history, written when a run ends and read by the record window.
    QString historyFile;
    // Told each step of writing a run to the history ("before commit"), so that tests can look there.
    std::function<void(const char* step)> historyStep = {};
};
