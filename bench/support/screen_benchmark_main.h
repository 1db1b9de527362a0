#pragma once

#include "support/sound_benchmark_main.h"
#include "ui/fonts.h"

#include <QApplication>

// The main() of benchmarks that measure screens: with the program's fonts, on the offscreen platform unless
// QT_QPA_PLATFORM names another; --null-sink as for the sound benchmarks.
inline int runScreenBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runSoundBenchmarks<QApplication>(argc, argv, installFontSubstitutions);
}
