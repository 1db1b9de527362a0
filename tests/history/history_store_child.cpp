// Appends numbered sample runs to a history file the way the program does, saying "written N" after each.
// While writing run STOP it says "stopped" before the commit and waits to be killed.
//
//   history_store_child FILE RUNS STOP

#include "history/history_store.h"
#include "history_fixture.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int runs = arguments.at(2).toInt();
    const int stopAt = arguments.at(3).toInt();
    int number = 0;
    HistoryStore store(arguments.at(1), [&](const char*) {
        if (number != stopAt)
            return;
        std::puts("stopped");
        std::fflush(stdout);
        for (;;)
            ::pause();
    });
    for (number = 1; number <= runs; ++number) {
        if (!store.append(sampleRun(number)))
            return 1;
        std::printf("written %d\n", number);
        std::fflush(stdout);
    }
    return 0;
}
