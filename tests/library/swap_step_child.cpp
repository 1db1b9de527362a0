// Runs one swap the way the program does, over a program folder and a settings file, and prints every
// lasting step. After the given number of steps it says "stopped" and waits to be killed.
//
//   swap_step_child FOLDER SETTINGS start|exit|cancel|confirm CODE STEPS
//
// A negative STEPS runs the swap to its end.

#include "library/selection_options.h"
#include "library/series_selection.h"
#include "library/series_swap.h"
#include "settings/settings_store.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

[[noreturn]] void waitToBeKilled() {
    say(QStringLiteral("stopped"));
    for (;;)
        ::pause();
}

void runSwap(const QStringList& command, const QString& folder, SettingsStore& settings,
             const SwapStepHook& hook) {
    const QString& name = command.first();
    if (name == "start" || name == "exit") {
        SeriesSwap swap(folder, settings, hook);
        swap.myawaytolib();
        if (name == "start")
            swap.libtomyaway();
        return;
    }
    SeriesSelection selection(folder, settings, hook);
    selection.returnActiveSeries();
    if (name == "cancel")
        selection.cancel();
    else
        selection.confirm(*SelectionOptions::forSeries(command.at(1)));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const int stopAfter = arguments.takeLast().toInt();
    const QString folder = arguments.takeFirst();
    SettingsStore settings(arguments.takeFirst());
    int done = 0;
    if (stopAfter == 0)
        waitToBeKilled();
    runSwap(arguments, folder, settings, [&](const QString& step) {
        say(step);
        if (++done == stopAfter)
            waitToBeKilled();
    });
    say(QStringLiteral("finished"));
    return 0;
}
