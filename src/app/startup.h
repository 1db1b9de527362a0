#pragma once

#include <QStringList>
#include <functional>

class SingleInstance;
class UpdateCheck;
struct Services;

// The steps before the main menu is first shown: refuse a second running copy (which hands the files it was
// asked to open to the running one, or says that one runs), clear the settings lock a killed copy left,
// then ask whether a newer version exists, running "meanwhile" (the menu's making) while the question is
// under way. False when the program must end without showing the menu.
bool runStartupSteps(Services& services, SingleInstance& instance, const UpdateCheck& updateCheck,
                     const std::function<void()>& meanwhile = {}, const QStringList& files = {});
