#include "content/lesson_database.h"
#include "support/largest_series.h"

#include <benchmark/benchmark.h>

namespace {

const QString password = QStringLiteral(LEXORIN_LESSON_PASSWORD);

// What a practice screen does when it opens: open the active file and find the lesson to practise.
void openAndFindLesson(benchmark::State& state) {
    const QString path = largestSeriesFile(int(state.range(1)));
    const double lesson = double(state.range(0));
    for (auto _ : state) {
        LessonDatabase database;
        if (database.openLessonDatabase(path, password) != LessonFileError::None) {
            state.SkipWithError("the generated lesson file does not open");
            break;
        }
        benchmark::DoNotOptimize(
            database.findLessonRange(lesson, largestSeriesLessons, largestSeriesSentences));
    }
}

} // namespace

// Lessons: first, middle, last. Recordings: small fakes, and the size of a few seconds of speech.
BENCHMARK(openAndFindLesson)
    ->ArgNames({"lesson", "recording_bytes"})
    ->ArgsProduct({{1, 162, 324}, {200}})
    ->Args({162, 24000})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
