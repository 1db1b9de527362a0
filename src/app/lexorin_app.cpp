#include "lexorin_app.h"

#include "app/history_command.h"
#include "app/main_menu.h"
#include "app/program_info_command.h"
#include "app/startup.h"
#include "app/update_check.h"
#include "content/lesson_database.h"
#include "content/module_player_factory.h"
#include "history/history_store.h"
#include "history/history_upgrade.h"
#include "library/course_names.h"
#include "library/module_course_maker.h"
#include "network/version_check_process.h"
#include "platform/clock.h"
#include "platform/desktop_web_pages.h"
#include "platform/file_handoff.h"
#include "platform/lesson_folder.h"
#include "platform/message_box_dialogs.h"
#include "platform/override_cursor_pointer.h"
#include "platform/screen_saver_inhibitor.h"
#include "platform/screen_timer.h"
#include "platform/services.h"
#include "platform/session_bus_warm_up.h"
#include "platform/single_instance.h"
#include "practice/kept_voices.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"
#include "ui/fonts.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QFileInfo>
#include <memory>

namespace {

QStringList argumentList(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The recordings, timing files or texts the program is asked to open: what is not an option, made absolute.
QStringList fileArguments(const QStringList& arguments) {
    QStringList files;
    for (const QString& argument : arguments)
        if (!argument.startsWith(u'-'))
            files << QFileInfo(argument).absoluteFilePath();
    return files;
}

// The lesson folder as the program would use it, read before any window is made.
CourseNames lessonFolderCourseNames(int& argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const ProgramFolders folders =
        chooseProgramFolders(QCoreApplication::applicationDirPath(), perUserLessonFolder());
    const SettingsStore settings;
    return courseNamesBySeries(folders.lessons, lessonFilePassword(settings),
                               settings.getSetting(Sections::chosenSeries, singleKey));
}

} // namespace

int runLexorin(int argc, char* argv[], const std::function<void(MainMenu&)>& menuMade) {
    const QStringList arguments = argumentList(argc, argv);
    if (const std::optional<int> exitCode = runProgramInfoCommand(arguments))
        return *exitCode;
    if (const std::optional<int> exitCode = runHistoryCommand(
            arguments, historyStorePath(), [&argc, argv] { return lessonFolderCourseNames(argc, argv); }))
        return *exitCode;
    // First thing: the download runs on another core while the program starts.
    VersionCheckProcess versionCheck(QUrl(QStringLiteral(LEXORIN_VERSION_URL)), updateCheckTimeoutMs);
    // The idle menu's logo changes every 180 ms. Drawn through shared memory, each change brings back a
    // completion event that wakes two threads; sent over the X connection, a window of this size costs no
    // more memory and the idle program wakes 40 % less. Left to the learner when set.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    const SessionBusWarmUp sessionBus;
    installFontSubstitutions();
    QApplication::setWindowIcon(Pictures::windowIcon(application.devicePixelRatio()));

    SettingsStore settings;
    PreciseTimerSource timers;
    ModulePlayerFactory players;
    MessageBoxDialogs dialogs;
    DesktopWebPages webPages;
    OverrideCursorPointer pointer;
    Clock clock;
    ModuleCourseMaker courses;
    const ProgramFolders folders =
        chooseProgramFolders(QApplication::applicationDirPath(), perUserLessonFolder());
    if (!provideShippedLessons(folders))
        qWarning("Lexorin: the shipped lesson files could not all be copied to %s",
                 qPrintable(folders.lessons));
    KeptVoices keptVoices;
    Services services{folders.lessons, folders.resources, settings, timers,  players,    dialogs,
                      webPages,        pointer,           clock,    courses, keptVoices, historyStorePath()};

    const ScreenSaverInhibitor screenSaver;
    SingleInstance instance;
    const QStringList files = fileArguments(QApplication::arguments().mid(1));
    switch (runStartupSteps(services, instance, files)) {
    case StartupOutcome::ShowMenu:
        break;
    case StartupOutcome::Ended:
        return 0;
    case StartupOutcome::Refused:
        return 1;
    }
    const auto menu = std::make_unique<MainMenu>(services);
    // The check's answer comes whenever the helper ends, over whatever is open then: a newer version ends
    // the program as 退出 does. A request that hangs holds nothing: the helper is ended with the program.
    QObject::connect(&versionCheck, &VersionCheckProcess::answered, menu.get(),
                     [&services, menu = menu.get()](const std::optional<QString>& versionText) {
                         if (!announceNewerVersion(services.dialogs, services.webPages, versionText))
                             return;
                         menu->quitProgram();
                         QCoreApplication::quit();
                     });
    versionCheck.listen();
    // Only this copy writes the history from here on. Made after the menu, it goes before it at the end:
    // quitting stops it, with the runs handed to it written.
    HistoryUpgrade historyUpgrade(services.historyFile);
    QObject::connect(&historyUpgrade, &HistoryUpgrade::troubled, menu.get(), [&menu](HistoryTrouble trouble) {
        menu->tellOnceWhenHistoryCannotBeWritten(troubleText(trouble));
    });
    // Files given to a copy started later come here.
    FileHandoffServer handoff(instance.folder());
    QObject::connect(&handoff, &FileHandoffServer::filesReceived, menu.get(), &MainMenu::openFiles);

    if (menuMade)
        menuMade(*menu);
    // From here on the active lesson file may carry its active name: an ending signal must give it back.
    menu->endOnTerminationSignals();
    menu->showMenu();
    if (const HandedFiles handed = acceptHandedFiles(files); !handed.paths.isEmpty())
        menu->openFiles(handed.paths, handed.leftOut);
    return QApplication::exec();
}
