#include "practice/dictation_screen.h"
#include "practice/typing_screen.h"
#include "support/lesson_fixture.h"
#include "support/screen_benchmark_main.h"
#include "support/screen_driver.h"
#include "support/test_services.h"

#include <benchmark/benchmark.h>

// One typed key on the typing and dictation screens, with the test services (recording players, virtual
// time), the key sound off.

namespace {

// 200 characters, letters, blanks and signs as in a long lesson sentence.
const QString sentence =
    QStringLiteral("When the rain stopped at last, the children ran out into the garden, shouting and "
                   "laughing, and their mother watched them from the kitchen window while the kettle "
                   "began to sing on the old black stove.");

// Each round types the whole sentence, one key event per character, into the screen's answer box; its last
// key moves on to the lesson's second sentence as in practice. Between rounds the screen goes back to the
// first sentence, untimed. With "painted" the boxes and labels are repainted after each key. The time per
// key is wall-clock time, as the learner waits it.
template <typename Screen>
void typeSentence(benchmark::State& state, const char* answerBox, void (*startLesson)(QWidget*)) {
    TestServices test;
    // Recordings that last, as real ones do, so that the screens set their replay timers as usual.
    test.players.lengths().defaultLength = 5000;
    writeActiveLessonFile(test.folder, QList<QStringList>{{sentence, sentence}});
    Screen screen(test.services);
    screen.show();
    settle();
    const QString keys = sentence.toLower();
    const bool painted = state.range(0) != 0;
    const auto typeKeys = [&] {
        for (QChar key : keys) {
            typeInto(&screen, answerBox, QString(key));
            if (painted)
                QCoreApplication::processEvents();
        }
    };
    // The first sight of each character fills the glyph caches; that is not the cost of a key.
    startLesson(&screen);
    typeKeys();
    const MediaPlayerLog& player = test.players.log(0);
    for (auto _ : state) {
        state.PauseTiming();
        startLesson(&screen);
        settle();
        state.ResumeTiming();
        typeKeys();
        if (player.openedContents.isEmpty() || player.openedContents.last() != fixtureSound(1, 2)) {
            state.SkipWithError("the keys did not finish the sentence");
            break;
        }
    }
    state.counters["per_key"] = benchmark::Counter(
        double(keys.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Enter in the lesson box starts the typing screen's lesson.
void keyOnTypingScreen(benchmark::State& state) {
    typeSentence<TypingScreen>(state, "Text2",
                               [](QWidget* screen) { typeInto(screen, "Text3", QStringLiteral("\r")); });
}

void keyOnDictationScreen(benchmark::State& state) {
    typeSentence<DictationScreen>(state, "Text1", [](QWidget* screen) { click(screen, "Command2"); });
}

} // namespace

BENCHMARK(keyOnTypingScreen)
    ->ArgName("painted")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(keyOnDictationScreen)
    ->ArgName("painted")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runScreenBenchmarks(argc, argv);
}
