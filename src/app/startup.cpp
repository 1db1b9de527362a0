#include "startup.h"

#include "platform/dialogs.h"
#include "platform/file_handoff.h"
#include "platform/services.h"
#include "platform/single_instance.h"
#include "platform/web_pages.h"
#include "practice/own_voice_playback.h"
#include "settings/settings_store.h"
#include "update_check.h"

StartupOutcome runStartupSteps(Services& services, SingleInstance& instance, const UpdateCheck& updateCheck,
                               const std::function<void()>& meanwhile, const QStringList& files) {
    const QString title = QStringLiteral("Lexorin");
    if (!instance.acquire()) {
        if (!files.isEmpty() && handFilesToRunningCopy(instance.folder(), files))
            return StartupOutcome::Ended;
        services.dialogs.warning(title, QStringLiteral("Lexorin正在运行！"));
        return StartupOutcome::Refused;
    }
    services.settings.removeLeftoversOfAKilledCopy();
    removeOwnVoiceLeftBehind(services.lessonFolder);
    const std::unique_ptr<VersionRequest> request = updateCheck.start();
    if (meanwhile)
        meanwhile();
    const std::optional<QString> versionText = request->waitForVersionText();
    if (versionText && isNewerVersion(*versionText)) {
        services.dialogs.notice(title, newerVersionMessage(*versionText));
        services.webPages.openPage(QUrl(QStringLiteral(LEXORIN_DOWNLOAD_URL)));
        return StartupOutcome::Ended;
    }
    return StartupOutcome::ShowMenu;
}
