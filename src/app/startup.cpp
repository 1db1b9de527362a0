#include "startup.h"

#include "platform/dialogs.h"
#include "platform/file_handoff.h"
#include "platform/services.h"
#include "platform/single_instance.h"
#include "settings/settings_store.h"

bool runStartupSteps(Services& services, SingleInstance& instance, const QStringList& files) {
    if (!instance.acquire()) {
        if (files.isEmpty() || !handFilesToRunningCopy(instance.folder(), files))
            services.dialogs.warning(QStringLiteral("Lexorin"), QStringLiteral("Lexorin已经在执行中！"));
        return false;
    }
    services.settings.removeLeftoversOfAKilledCopy();
    return true;
}
