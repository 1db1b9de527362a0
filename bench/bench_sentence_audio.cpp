#include "audio/audio_media_player.h"
#include "content/sentence_audio.h"
#include "support/sound_benchmark_main.h"
#include "support/ten_second_clip.h"
#include "support/tone_files.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Run as is, it measures whatever sound server the environment offers (none: "play" then fails at once and
// the "playing" counter is 0). With --null-sink it plays into a private PulseAudio null sink.

namespace {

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
        // What the event loop does next: delete the sink of the sentence before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
        player.open();
        benchmark::DoNotOptimize(player.length());
    }
}

} // namespace

BENCHMARK(startSentence)->ArgName("sample_rate")->Arg(22050)->Arg(44100)->Unit(benchmark::kMillisecond);
BENCHMARK(openRecording)->ArgName("sample_rate")->Arg(22050)->Arg(44100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runSoundBenchmarks<QCoreApplication>(argc, argv, [] {});
}
