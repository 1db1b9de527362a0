#pragma once

#include <QStringList>
#include <functional>

class SingleInstance;
class UpdateCheck;
struct Services;

enum class StartupOutcome {
    ShowMenu,
    // A newer version was announced, or the files went to the copy already running.
    Ended,
    // Another copy runs and this one was given nothing to hand it: it ends with a failure.
    Refused,
};

// The steps before the main menu is first shown: refuse a second running copy (which hands the files it was
// asked to open to the running one, or says that one runs), clear the settings lock a killed copy left,
// then ask whether a newer version exists, running "meanwhile" (the menu's making) while the question is
// under way.
StartupOutcome runStartupSteps(Services& services, SingleInstance& instance, const UpdateCheck& updateCheck,
                               const std::function<void()>& meanwhile = {}, const QStringList& files = {});
