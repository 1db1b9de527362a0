#include "content/audio_media_player.h"
#include "content/sentence_audio.h"
#include "support/null_sink_server.h"
#include "support/tone_files.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

// Run as is, it measures whatever sound server the environment offers (none: "play" then fails at once and
// the "playing" counter is 0). With --null-sink it starts a private PulseAudio null sink first.

namespace {

// Ten seconds of tone as lame makes it at the given sample rate, mono, made once per rate.
QByteArray tenSecondRecording(int sampleRate) {
    static QHash<int, QByteArray> made;
    if (!made.contains(sampleRate))
        made.insert(sampleRate, encodeMp3(toneWav(10, sampleRate, 1)));
    return made.value(sampleRate);
}

// A new sentence as the practice screens start it: the player stopped and closed, the recording written to
// the temporary file, opened (decoded whole) and played.
void startSentence(benchmark::State& state) {
    const QByteArray recording = tenSecondRecording(int(state.range(0)));
    if (recording.isEmpty()) {
        state.SkipWithError("lame is not installed (scripts/install-deps.sh installs it)");
        return;
    }
    QTemporaryDir folder;
    SentenceAudio audio(folder.path());
    AudioMediaPlayer player;
    bool playing = true;
    for (auto _ : state) {
        stopAndClose(player);
        audio.writeSentenceAudio(recording);
        startSentencePlayback(player, audio.tempAudioPath());
        playing = playing && player.isPlaying();
    }
    state.counters["playing"] = playing;
    state.counters["length_ms"] = double(player.length());
    stopAndClose(player);
}

// The decoding part of it alone.
void openRecording(benchmark::State& state) {
    const QByteArray recording = tenSecondRecording(int(state.range(0)));
    QTemporaryDir folder;
    const QString path = folder.filePath("my_temp.mp3");
    if (recording.isEmpty() || !writeFile(path, recording)) {
        state.SkipWithError("lame is not installed (scripts/install-deps.sh installs it)");
        return;
    }
    AudioMediaPlayer player;
    player.setFileName(path);
    for (auto _ : state) {
        player.command("open");
        benchmark::DoNotOptimize(player.length());
    }
}

} // namespace

BENCHMARK(startSentence)->ArgName("sample_rate")->Arg(22050)->Arg(44100)->Unit(benchmark::kMillisecond);
BENCHMARK(openRecording)->ArgName("sample_rate")->Arg(22050)->Arg(44100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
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
    QCoreApplication app(count, arguments.data());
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
