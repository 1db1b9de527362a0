#include "content/lesson_database.h"
#include "content/lesson_file_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString password = QStringLiteral(LEXORIN_LESSON_PASSWORD);

// A file shaped like the largest series, 5290 sentences in 324 lessons, made once per recording size.
QString largestSeriesFile(int recordingBytes) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("voa001-%1.lsn").arg(recordingBytes));
    if (QFile::exists(path))
        return path;
    const int sentences = 5290;
    const int lessons = 324;
    QList<LessonRow> rows;
    for (int index = 0; index < sentences; ++index)
        rows.append(
            {1 + index * lessons / sentences,
             QStringLiteral("Sentence number %1 of the largest series, about as long as most.").arg(index),
             index % 2 == 0, index % 3 == 0, QByteArray(recordingBytes, char(index))});
    writeLessonFile(path, password, rows);
    return path;
}

// What a practice screen does when it opens: open the active file and find the lesson to practise.
void openAndFindLesson(benchmark::State& state) {
    const QString path = largestSeriesFile(int(state.range(1)));
    const QString lesson = QString::number(state.range(0));
    for (auto _ : state) {
        LessonDatabase database;
        if (database.openLessonDatabase(path, password) != LessonFileError::None) {
            state.SkipWithError("the generated lesson file does not open");
            break;
        }
        benchmark::DoNotOptimize(
            database.findLessonRange(lesson, QStringLiteral("324"), QStringLiteral("5290")));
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
