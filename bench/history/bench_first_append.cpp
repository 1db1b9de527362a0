// The end of the first lesson over an older history, on the user-interface thread: how long appending its run
// blocks that thread ("first-append-ms"). Without --background the run is appended as a program that does not
// bring the history up to date at its start does it; with it, HistoryUpgrade starts first, as the program
// does once it holds its single-copy lock, and the time the upgrade took with the run is printed too
// ("upgrade-ms"). With --quit-after MS, the program quits that long after its start with the run handed over:
// "quit-ms" is how long quitting waits. The file is changed.
//
// bench_first_append [--background | --quit-after MS] HISTORY_FILE

#include "history/history_store.h"
#include "history/history_upgrade.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimeZone>
#include <cstdio>
#include <memory>

namespace {

PracticeRecord lessonRun() {
    PracticeRecord run;
    run.screen = PracticeKind::FollowReading;
    run.seriesCode = QStringLiteral("4002");
    run.lesson = 7;
    run.ended = QDateTime::currentDateTimeUtc();
    run.started = run.ended.addSecs(-600);
    run.sentencesDone = 12;
    run.finished = true;
    run.spoken = {{QStringLiteral("He walked through the park."), 80, {QStringLiteral("through")}}};
    return run;
}

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const bool background = arguments.value(0) == QStringLiteral("--background");
    const bool quit = arguments.value(0) == QStringLiteral("--quit-after");
    if (arguments.size() != (quit ? 3 : background ? 2 : 1)) {
        std::fprintf(stderr, "usage: bench_first_append [--background | --quit-after MS] HISTORY_FILE\n");
        return 2;
    }
    const QString file = arguments.last();
    QElapsedTimer started;
    started.start();
    auto upgrade = background || quit ? std::make_unique<HistoryUpgrade>(file) : nullptr;
    if (quit)
        QThread::msleep(arguments[1].toULong());
    QElapsedTimer timer;
    timer.start();
    if (!appendToHistory(file, lessonRun()))
        return 1;
    std::printf("first-append-ms %.3f\n", msSince(timer));
    if (background) {
        upgrade->wait();
        std::printf("upgrade-ms %.1f\n", msSince(started));
    }
    if (quit) {
        timer.restart();
        upgrade.reset();
        std::printf("quit-ms %.1f\n", msSince(timer));
    }
    return 0;
}
