// The learning record over a history file, as 学习记录 opens it, offscreen: the time from making the window
// to its figures read and painted ("record-window-ms", and the processor time of all its threads meanwhile,
// "record-window-cpu-ms"), and the most memory it took above the program's size with a bare window of its
// size already shown ("record-window-peak-mib"). With --update it only opens the file for writing, which
// brings an older history up to date, and prints how long that took.
//
// bench_record_window [--update] HISTORY_FILE

#include "history/history_store.h"
#include "history/record_window.h"
#include "platform/clock.h"
#include "support/process_status.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The processor time of all the program's threads so far: on a busy machine a steadier measure than the
// time passed.
double processorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) {
        return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// From here on the peak counts from the present size.
void resetPeakMemory() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

int update(const QString& file) {
    QElapsedTimer timer;
    timer.start();
    const HistoryStore store(file);
    std::printf("update-ms %lld%s\n", timer.elapsed(),
                store.isOpen() ? "" : qPrintable(QStringLiteral(" (failed: %1)").arg(store.problem())));
    return store.isOpen() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 2 && arguments[0] == QStringLiteral("--update"))
        return update(arguments[1]);
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: bench_record_window [--update] HISTORY_FILE\n");
        return 2;
    }
    installFontSubstitutions();
    QWidget bare;
    bare.resize(800, 600);
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return 1;
    bare.grab();
    bare.hide();
    resetPeakMemory();
    const qint64 before = statusKiB("VmRSS:");

    const double processorBefore = processorMs();
    QElapsedTimer timer;
    timer.start();
    RecordWindow window(arguments[0], nullptr, Clock().today());
    bool shown = false;
    QObject::connect(&window, &RecordWindow::figuresShown, [&] { shown = true; });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitFor([&] { return shown; }, 600000))
        return 1;
    window.repaint();
    const qint64 elapsed = timer.nsecsElapsed();
    std::printf("record-window-ms %.1f\nrecord-window-cpu-ms %.1f\nrecord-window-peak-mib %.1f\n",
                double(elapsed) / 1e6, processorMs() - processorBefore,
                double(statusKiB("VmHWM:") - before) / 1024);
    return 0;
}
