#pragma once

#include "support/null_sink_server.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

// The main() of benchmarks that play sound, run inside an Application (QCoreApplication, or QApplication for
// screens) after prepare(). Run as is, players use whatever sound server the environment offers (none:
// "play" fails at once). With --null-sink a private PulseAudio null sink is started first and takes all
// sound.
template <typename Application, typename Prepare>
int runSoundBenchmarks(int argc, char** argv, Prepare prepare) {
    std::vector<char*> arguments;
    bool withNullSink = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--null-sink") == 0)
            withNullSink = true;
        else
            arguments.push_back(argv[i]);
    }
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    Application application(count, arguments.data());
    prepare();
    NullSinkServer server;
    if (withNullSink) {
        if (!server.start()) {
            qCritical("PulseAudio could not start: %s", qPrintable(server.error()));
            return 1;
        }
        // Before any player exists: the sound system is looked up once per process.
        qputenv("PULSE_SERVER", server.address().toUtf8());
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
