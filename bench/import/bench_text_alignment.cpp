// How close text alignment comes to the truth on a held-out recording made by held_out_alignment.py, and
// what it costs: prints the median and 95th percentile of the start and end errors and the processor time.
//
// bench_text_alignment DIR [--listen]   (DIR holds recording.wav, script.txt and truth.tsv)
// With --listen, the recogniser listens for each sentence as the import has it do.
#include "listening_check.h"
#include "speech/speech_scorer.h"
#include "text_alignment.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Sorts its own copy and picks the value at floor(share × count), clamped to the last index, then
// turns milliseconds into seconds: of 10 errors, 0.5 picks index 5 (the upper of the two middle
// ones) and 0.95 picks index 9. With no errors it returns 0.
double percentile(std::vector<qint64> errors, double share) {
    if (errors.empty())
        return 0;
    std::ranges::sort(errors);
    return double(errors[std::min(errors.size() - 1, size_t(share * double(errors.size())))]) / 1000;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Listening needs exactly two arguments with "--listen" second; three arguments with anything
    // else there, or any count but two or three, print the usage.
    const bool listen = argc == 3 && QByteArray(argv[2]) == "--listen";
    if (argc != 2 && !listen) {
        std::fprintf(stderr, "usage: bench_text_alignment DIR [--listen]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QFile script(folder + "/script.txt");
    QFile truthFile(folder + "/truth.tsv");
    if (!script.open(QIODevice::ReadOnly) || !truthFile.open(QIODevice::ReadOnly))
        return 1;
    QList<TextSentence> sentences;
    // Each non-empty line becomes a sentence numbered from 1, so the truth file needs one row per
    // non-empty script line in the same order.
    for (const QString& line : QString::fromUtf8(script.readAll()).split(u'\n', Qt::SkipEmptyParts))
        sentences.append({1, line, int(sentences.size()) + 1});
    QList<QStringList> truth;
    // A truth row is read as start ms, end ms and a label shown for badly placed lines.
    for (const QString& line : QString::fromUtf8(truthFile.readAll()).split(u'\n', Qt::SkipEmptyParts))
        truth.append(line.split(u'\t'));
    // std::clock counts the processor time of the whole process, not the time passed.
    const std::clock_t before = std::clock();
    QString error;
    std::optional<SpeechScorer> scorer;
    SentenceHearing hearing;
    if (listen) {
        scorer.emplace(SpeechScorer::installedModelFolder(), SpeechScorer::Care::Quick);
        // Without --listen the hearing stays empty; the lambda holds the scorer by reference, so
        // the scorer must live until alignText returns.
        hearing = [&scorer](const QString& sentence, std::span<const qint16> speech) {
            return scorer->score(sentence, speech);
        };
    }
    const std::optional<TextTiming> timing = alignText(
        folder + "/recording.wav", sentences, {[] { return false; }, [](int, int) {}}, hearing, &error);
    const double seconds = double(std::clock() - before) / CLOCKS_PER_SEC;
    if (!timing) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QList<TimedSentence>* timed = &timing->sentences;
    if (listen)
        std::printf("heard %d of %lld sentences where placed\n", confirmedIn(timing->checks),
                    static_cast<long long>(timing->checks.size()));
    // Every sentence, and, when listened for, those the recogniser confirmed (the rest are told as not
    // heard).
    std::vector<qint64> startErrors;
    std::vector<qint64> endErrors;
    std::vector<qint64> heardStartErrors;
    std::vector<qint64> heardEndErrors;
    // Placed sentences and their checks are read at the same index.
    for (qsizetype index = 0; index < timed->size(); ++index) {
        const TimedSentence& sentence = (*timed)[index];
        const QStringList& said = truth[sentence.line - 1];
        const qint64 start = sentence.startMs - said[0].toLongLong();
        // Signed errors in ms: positive means placed later than the truth, e.g. 1500 placed
        // against 1200 true gives +300.
        const qint64 end = *sentence.endMs - said[1].toLongLong();
        startErrors.push_back(std::abs(start));
        endErrors.push_back(std::abs(end));
        const bool heard = listen && timing->checks[index].verdict == SentenceCheck::Verdict::Confirmed;
        if (heard) {
            heardStartErrors.push_back(std::abs(start));
            heardEndErrors.push_back(std::abs(end));
        }
        // Only lines more than 400 ms off at either end are listed, with the sign kept.
        if (std::abs(start) > 400 || std::abs(end) > 400)
            std::printf("line %d (%s%s): start %+lld ms, end %+lld ms\n", sentence.line, qPrintable(said[2]),
                        listen && !heard ? ", not heard" : "", static_cast<long long>(start),
                        static_cast<long long>(end));
    }
    // Fewer sentences may be placed than the script holds; the percentiles cover only those
    // placed.
    std::printf("%lld of %lld sentences placed; processor time %.2f s\n",
                static_cast<long long>(timed->size()), static_cast<long long>(sentences.size()), seconds);
    std::printf("all:   start error median %.3f s, 95 %% %.3f s; end error median %.3f s, 95 %% %.3f s\n",
                percentile(startErrors, 0.5), percentile(startErrors, 0.95), percentile(endErrors, 0.5),
                percentile(endErrors, 0.95));
    if (listen)
        std::printf("heard: start error median %.3f s, 95 %% %.3f s; end error median %.3f s, 95 %% %.3f s\n",
                    percentile(heardStartErrors, 0.5), percentile(heardStartErrors, 0.95),
                    percentile(heardEndErrors, 0.5), percentile(heardEndErrors, 0.95));
    return 0;
}
