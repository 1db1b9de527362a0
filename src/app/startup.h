#pragma once

#include <QStringList>

class SingleInstance;
struct Services;

// The steps before the main menu is first shown: refuse a second running copy (which hands the files it was
// asked to open to the running one, or says that one runs) and clear the settings lock a killed copy left.
// False when the program must end without showing the menu. The update check does not wait here: its
// answer comes to the running program (announceNewerVersion).
bool runStartupSteps(Services& services, SingleInstance& instance, const QStringList& files = {});
