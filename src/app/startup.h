#pragma once

#include <QStringList>

class SingleInstance;
struct Services;

enum class StartupOutcome {
    ShowMenu,
    // The files went to the copy already running.
    Ended,
    // Another copy runs and this one was given nothing to hand it: it ends with a failure.
    Refused,
};

// The steps before the main menu is first shown: refuse a second running copy (which hands the files it was
// asked to open to the running one, or says that one runs), clear the settings lock and the voice file a
// killed copy left. The update check does not wait here: its answer comes to the running program
// (announceNewerVersion).
StartupOutcome runStartupSteps(Services& services, SingleInstance& instance, const QStringList& files = {});
