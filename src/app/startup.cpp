/*
 * Decides at start whether this copy may run: only the copy that holds the single-instance hold
 * clears what a killed copy left and shows the menu.
 */
#include "startup.h"

#include "platform/dialogs.h"
#include "platform/file_handoff.h"
#include "platform/services.h"
#include "platform/single_instance.h"
#include "practice/own_voice_playback.h"
#include "settings/settings_store.h"

StartupOutcome runStartupSteps(Services& services, SingleInstance& instance, const QStringList& files) {
    if (!instance.acquire()) {
        // No files, or a handoff that fails, fall through to the warning.
        if (!files.isEmpty() && handFilesToRunningCopy(instance.folder(), files))
            return StartupOutcome::Ended;
        services.dialogs.warning(QStringLiteral("Lexorin"), QStringLiteral("Lexorin正在运行！"));
        return StartupOutcome::Refused;
    }
    services.settings.removeLeftoversOfAKilledCopy();
    removeOwnVoiceLeftBehind(services.lessonFolder);
    return StartupOutcome::ShowMenu;
}
