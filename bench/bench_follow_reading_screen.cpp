#include "audio/audio_media_player.h"
#include "platform/services.h"
#include "practice/follow_reading_screen.h"
#include "settings/setting_keys.h"
#include "speech/threaded_repetition_scorer.h"
#include "support/largest_series.h"
#include "support/lesson_fixture.h"
#include "support/process_status.h"
#include "support/screen_benchmark_main.h"
#include "support/screen_driver.h"
#include "support/ten_second_clip.h"
#include "support/test_services.h"

#include <QEventLoop>
#include <benchmark/benchmark.h>
#include <memory>

// The follow-reading screen with the test services: a temporary program folder and settings file, virtual
// time (nothing ticks while measuring).

namespace {

// The first range is found once the screen shows how often the lesson was practised.
bool isReady(const FollowReadingScreen& form) {
    return !labelText(&form, "Label6").isEmpty();
}

// From the menu's button to a screen ready to start: constructor (lesson file opened) and the first
// activation (settings read, lesson range found), with the first paint.
void openOnLargestSeries(benchmark::State& state) {
    TestServices test;
    writeActiveLessonFile(test.folder, largestSeriesRows(int(state.range(1))), largestSeriesLessons);
    test.folder.settings.saveSetting(Sections::followReadingLesson, perSeriesKey(test.folder.settings),
                                     QString::number(state.range(0)));
    for (auto _ : state) {
        auto form = std::make_unique<FollowReadingScreen>(test.services);
        form->show();
        settle();
        if (!isReady(*form)) {
            state.SkipWithError("the screen did not find the lesson");
            break;
        }
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

// Real players, the last one made kept in view so that the benchmark can tell whether it plays.
class WatchedAudioPlayers : public MediaPlayerFactory {
public:
    std::unique_ptr<MediaPlayer> createPlayer() override {
        auto player = std::make_unique<AudioMediaPlayer>();
        last = player.get();
        return player;
    }
    AudioMediaPlayer* last = nullptr;
};

// The start button on a sentence with a ten-second recording: the player stopped and closed, the
// recording written to the temporary file, decoded and handed to the sound system, the timers set.
void startSentenceOnTenSecondClip(benchmark::State& state) {
    const QByteArray clip = tenSecondRecording(int(state.range(0)));
    if (clip.isEmpty()) {
        state.SkipWithError("lame is not installed (scripts/install-deps.sh installs it)");
        return;
    }
    TestServices test;
    writeActiveLessonFile(test.folder,
                          {{1, QStringLiteral("A sentence heard for ten seconds."), true, true, clip}}, 1);
    WatchedAudioPlayers players;
    Services services{test.folder.path(),
                      test.folder.path(),
                      test.folder.settings,
                      test.timers,
                      players,
                      test.dialogs,
                      test.webPages,
                      test.pointer,
                      test.clock,
                      test.courses,
                      test.services.historyFile};
    FollowReadingScreen form(services);
    form.show();
    settle();
    if (!isReady(form)) {
        state.SkipWithError("the screen did not find the lesson");
        return;
    }
    bool playing = true;
    for (auto _ : state) {
        click(&form, "Command1");
        playing = playing && players.last->isPlaying();
    }
    state.counters["playing"] = playing;
    state.counters["length_ms"] = double(players.last->length());
}

// The program's players, listening or not: with the microphone and the recogniser, or as a screen that
// never listened.
class ListeningPlayers : public AudioMediaPlayerFactory {
public:
    explicit ListeningPlayers(bool listening) : listening(listening) {}
    std::unique_ptr<Microphone> createMicrophone() override {
        return listening ? AudioMediaPlayerFactory::createMicrophone() : std::make_unique<NoMicrophone>();
    }
    RepetitionScorer* repetitionScorer() override {
        if (listening && !scorer)
            scorer = std::make_unique<ThreadedRepetitionScorer>();
        return scorer.get();
    }
    std::unique_ptr<ThreadedRepetitionScorer> scorer;

private:
    bool listening;
};

// The memory a drill adds to the program, from before the screen is made to a drill under way with the
// recogniser ready for the lesson (resident_MiB), listening or not: the difference is what listening costs.
// A screen made and gone first takes what every screen's first showing costs. Without a sound server the
// microphone stays closed; its buffers are a few hundred KiB.
void drillMemory(benchmark::State& state) {
    const bool listening = state.range(0) != 0;
    TestServices test;
    writeActiveLessonFile(test.folder, largestSeriesRows(24000), largestSeriesLessons);
    auto first = std::make_unique<FollowReadingScreen>(test.services);
    first->show();
    settle();
    first.reset();
    settle();
    double grown = 0;
    for (auto _ : state) {
        ListeningPlayers players(listening);
        Services services{test.folder.path(),
                          test.folder.path(),
                          test.folder.settings,
                          test.timers,
                          players,
                          test.dialogs,
                          test.webPages,
                          test.pointer,
                          test.clock,
                          test.courses,
                          test.services.historyFile};
        const qint64 before = statusKiB("VmRSS:");
        auto form = std::make_unique<FollowReadingScreen>(services);
        form->show();
        settle();
        click(form.get(), "Command1");
        if (players.scorer) {
            QEventLoop loop;
            QObject::connect(players.scorer.get(), &RepetitionScorer::scored, &loop, &QEventLoop::quit);
            players.scorer->score(QStringLiteral("ready"), {});
            loop.exec();
        }
        settle();
        grown = double(statusKiB("VmRSS:") - before) / 1024;
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.counters["resident_MiB"] = grown;
}

} // namespace

// First and last lesson; recordings the size of a few seconds of speech.
BENCHMARK(openOnLargestSeries)
    ->ArgNames({"lesson", "recording_bytes"})
    ->Args({1, 24000})
    ->Args({324, 24000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(startSentenceOnTenSecondClip)
    ->ArgName("sample_rate")
    ->Arg(22050)
    ->Arg(44100)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(drillMemory)->ArgName("listening")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runScreenBenchmarks(argc, argv);
}
