#include "practice/model_echo.h"
#include "practice/voice_activity.h"
#include "speech/held_out_pauses.h"
#include "speech/loudspeaker_pauses.h"
#include "speech/speech_scorer.h"
#include "speech/synthetic_learners.h"
#include "speech/threaded_repetition_scorer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <pocketsphinx.h>

// The speech scorer's cost and what it hears of synthetic learners. The accuracy cases report counters:
//   correct_mean          mean score of sentences said right (no score counts as 0)
//   correct_flagged_pct   share of the words of sentences said right that it marks as not heard
//   changed_caught_pct    share of words left out or changed that it marks as not heard
//   other_mean            mean score of another sentence said instead (no score counts as 0)
//   silence_none_pct, noise_none_pct   share of silence and hiss that gets no score
//   silent_none_pct       loudspeakers: share of pauses with the learner silent that get no score
//   over_tail_80_pct      loudspeakers: share of learners speaking over the model's end scored 80 or more
//   silent_speech_pct     loudspeakers: share of pauses with the learner silent where speech is detected
//                         (the pause is then kept for 回放 and a verdict is asked early)
//   (each with _raw: the microphone as heard, without taking the model out)

namespace {

// The memory allocated and not yet freed: unlike the resident size, it falls when the scorer is freed, so
// that each iteration measures its own.
double allocatedMiB() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Loading the acoustic model, as the first scoring of a program run does.
void loadModel(benchmark::State& state) {
    for (auto _ : state) {
        SpeechScorer scorer;
        if (!scorer.isReady())
            state.SkipWithError(qPrintable(scorer.error()));
    }
}
BENCHMARK(loadModel)->Unit(benchmark::kMillisecond);

// Making a lesson's words known: its entries read from the dictionary, Flite's for the rest; and the
// memory the scorer holds with the lesson ready, model included.
void prepareLesson(benchmark::State& state) {
    const QStringList lesson = heldOutSentences();
    double memory = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = allocatedMiB();
        auto scorer = std::make_unique<SpeechScorer>();
        state.ResumeTiming();
        scorer->prepare(lesson);
        state.PauseTiming();
        memory = allocatedMiB() - before;
        scorer.reset();
        state.ResumeTiming();
    }
    state.counters["scorer_MiB"] = memory;
}
BENCHMARK(prepareLesson)->Unit(benchmark::kMillisecond);

// For comparison: the recogniser with the whole English dictionary loaded, as it would be by default.
void loadWholeDictionary(benchmark::State& state) {
    const QByteArray model = SpeechScorer::installedModelFolder().toLocal8Bit();
    const QByteArray acoustic = model + "/en-us";
    const QByteArray dictionary = model + "/cmudict-en-us.dict";
    double memory = 0;
    for (auto _ : state) {
        const double before = allocatedMiB();
        cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.constData(), "-dict",
                                       dictionary.constData(), "-logfn", "/dev/null", nullptr);
        ps_decoder_t* decoder = ps_init(config);
        memory = allocatedMiB() - before;
        ps_free(decoder);
        cmd_ln_free_r(config);
    }
    state.counters["decoder_MiB"] = memory;
}
BENCHMARK(loadWholeDictionary)->Unit(benchmark::kMillisecond);

// One repetition scored, once the lesson is ready: the time from its end to its result.
void scoreRepetition(benchmark::State& state) {
    SpeechScorer scorer;
    const QStringList lesson = heldOutSentences();
    scorer.prepare(lesson);
    // The longest correct repetition of the first sentence: a slow one.
    std::vector<Repetition> said = syntheticRepetitions(lesson.mid(0, 1), LearnerVoices::Flite);
    std::erase_if(said,
                  [](const Repetition& repetition) { return repetition.kind != Repetition::Kind::Correct; });
    const Repetition& slow = *std::max_element(said.begin(), said.end(), [](const auto& a, const auto& b) {
        return a.samples.size() < b.samples.size();
    });
    const double audioSeconds = double(slow.samples.size()) / speechSampleRate;
    double cpu = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        benchmark::DoNotOptimize(scorer.score(slow.sentence, slow.samples));
        cpu += cpuSeconds() - start;
    }
    state.counters["audio_s"] = audioSeconds;
    state.counters["cpu_s_per_audio_s"] = cpu / double(state.iterations()) / audioSeconds;
}
BENCHMARK(scoreRepetition)->Unit(benchmark::kMillisecond);

// Waits on this (the user-interface) thread for the answer with the given ticket.
void awaitScore(RepetitionScorer& scorer, int ticket) {
    QEventLoop loop;
    const QMetaObject::Connection answered =
        QObject::connect(&scorer, &RepetitionScorer::scored, &loop, [&loop, ticket](int answer) {
            if (answer == ticket)
                loop.quit();
        });
    loop.exec();
    QObject::disconnect(answered);
}

// As the follow-reading screen has it: the recogniser on its own thread. ready_ms runs from a program run's
// first lesson (a fresh recogniser asked to prepare it) to the recogniser free to score; result_ms from the
// end of a 5-second repetition to its score on the user-interface thread.
void threadedReadyAndResult(benchmark::State& state) {
    const QStringList lesson = heldOutSentences();
    std::vector<Repetition> said = syntheticRepetitions(lesson.mid(0, 1), LearnerVoices::Flite);
    std::erase_if(said,
                  [](const Repetition& repetition) { return repetition.kind != Repetition::Kind::Correct; });
    const Repetition& spoken = said.front();
    // The sentence in the middle of a pause of 5 s.
    std::vector<qint16> pause(size_t(5 * speechSampleRate));
    const size_t quiet = (pause.size() - std::min(pause.size(), spoken.samples.size())) / 2;
    std::copy_n(spoken.samples.begin(), std::min(pause.size(), spoken.samples.size()), pause.begin() + quiet);
    double ready = 0;
    double result = 0;
    for (auto _ : state) {
        ThreadedRepetitionScorer scorer;
        QElapsedTimer clock;
        clock.start();
        scorer.prepare(lesson);
        awaitScore(scorer, scorer.score(spoken.sentence, {}));
        ready += double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        awaitScore(scorer, scorer.score(spoken.sentence, pause));
        result += double(clock.nsecsElapsed()) / 1e6;
    }
    state.counters["ready_ms"] = ready / double(state.iterations());
    state.counters["result_ms"] = result / double(state.iterations());
}
BENCHMARK(threadedReadyAndResult)->Unit(benchmark::kMillisecond);

struct Tally {
    double sum = 0;
    int count = 0;
    void add(double value) {
        sum += value;
        ++count;
    }
    double mean() const { return count ? sum / count : 0; }
};

void accuracy(benchmark::State& state) {
    const auto voices = LearnerVoices(state.range(0));
    SpeechScorer scorer;
    const QStringList lesson = heldOutSentences();
    scorer.prepare(lesson);
    const std::vector<Repetition> repetitions = syntheticRepetitions(lesson, voices);
    if (repetitions.empty()) {
        state.SkipWithError("the synthesiser is not installed (scripts/install-deps.sh installs espeak-ng)");
        return;
    }
    Tally correct, flagged, caught, other, silence, noise;
    for (auto _ : state) {
        for (const Repetition& repetition : repetitions) {
            const SpokenScore score = scorer.score(repetition.sentence, repetition.samples);
            const double percent = score.percent.value_or(0);
            switch (repetition.kind) {
            case Repetition::Kind::Correct:
                correct.add(percent);
                for (const WordHeard& word : score.words)
                    flagged.add(word.heard ? 0 : 100);
                break;
            case Repetition::Kind::Omitted:
            case Repetition::Kind::Substituted:
                caught.add(score.words[size_t(repetition.changedWord)].heard ? 0 : 100);
                break;
            case Repetition::Kind::OtherSentence:
                other.add(percent);
                break;
            case Repetition::Kind::Silence:
                silence.add(score.percent ? 0 : 100);
                break;
            case Repetition::Kind::Noise:
                noise.add(score.percent ? 0 : 100);
                break;
            }
        }
    }
    state.counters["correct_mean"] = correct.mean();
    state.counters["correct_flagged_pct"] = flagged.mean();
    state.counters["changed_caught_pct"] = caught.mean();
    state.counters["other_mean"] = other.mean();
    state.counters["silence_none_pct"] = silence.mean();
    state.counters["noise_none_pct"] = noise.mean();
}
BENCHMARK(accuracy)
    ->ArgName("voices")
    ->Arg(int(LearnerVoices::Flite))
    ->Arg(int(LearnerVoices::EspeakHeldOut))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Held-out pauses scored as the follow-reading screen scores them (bench/speech/held_out_pauses.cpp), against
// the goals:
//   shown_80_pct          correct repetitions said that come out as a repetition at 80 or more (goal ≥ 90)
//   omitted_named_pct     a word left out of the second repetition named as not heard (≥ 90)
//   other_50_pct          another sentence of the lesson scored 50 or more (≤ 5)
//   other_speech_none_pct TV speech or hiss with nothing heard (≥ 95)
//   near_miss_named_pct   a minimal pair's word said as its near-miss named with that rule (≥ 70)
//   false_alarm_pct       the same word said right named a near-miss (≤ 6)
//   correct_flagged_pct   the other words of the repetitions at 80 or more named a near-miss (≤ 2)
//   cpu_s_per_pause       processor time per pause, and its most (≤ 0.3)
// What the scorer made of a pause that missed its goal, for LEXORIN_BENCH_VERBOSE.
void tellMiss(const HeldOutPause& pause, const std::vector<SpokenScore>& heard) {
    QStringList repetitions;
    for (const SpokenScore& score : heard) {
        QStringList words;
        for (const WordHeard& word : score.words)
            words.append((word.heard ? word.word : u'[' + word.word + u']') +
                         (word.nearMiss.isEmpty() ? QString() : u'{' + word.nearMiss + u'}'));
        repetitions.append(QStringLiteral("%1 %2-%3ms: %4")
                               .arg(score.percent.value_or(-1))
                               .arg(score.startMs)
                               .arg(score.endMs)
                               .arg(words.join(u' ')));
    }
    qInfo("MISS %s | %s | %s", qPrintable(pause.label), qPrintable(pause.sentence),
          qPrintable(repetitions.join(QStringLiteral(" || "))));
}

void measurePauses(benchmark::State& state, const QStringList& lesson,
                   const std::vector<HeldOutPause>& pauses) {
    SpeechScorer scorer;
    scorer.prepare(lesson);
    const bool verbose = std::getenv("LEXORIN_BENCH_VERBOSE") != nullptr;
    if (pauses.empty()) {
        state.SkipWithError(
            "no synthesiser is installed (scripts/install-deps.sh installs flite and espeak-ng)");
        return;
    }
    Tally shown, omitted, other, otherSpeech, named, falseAlarm, flagged, cpu;
    double mostCpu = 0;
    using Kind = HeldOutPause::Kind;
    for (auto _ : state) {
        for (const HeldOutPause& pause : pauses) {
            const double start = cpuSeconds();
            const std::vector<SpokenScore> heard =
                scorer.scorePause(pause.sentence, pause.samples, pause.repetitionsAsked);
            const double spent = cpuSeconds() - start;
            cpu.add(spent);
            mostCpu = std::max(mostCpu, spent);
            const auto atLeast = [&heard](int percent) {
                return int(std::count_if(heard.begin(), heard.end(), [percent](const SpokenScore& score) {
                    return score.percent >= percent;
                }));
            };
            const auto wordOf = [&pause](const SpokenScore& score) {
                return std::find_if(score.words.begin(), score.words.end(), [&pause](const WordHeard& word) {
                    return word.word == pause.nearMissWord;
                });
            };
            switch (pause.kind) {
            case Kind::OutOfRhythm:
                for (int said = 0; said < pause.correctSaid; ++said)
                    shown.add(said < atLeast(80) ? 100 : 0);
                if (verbose && atLeast(80) < pause.correctSaid)
                    tellMiss(pause, heard);
                if (!pause.omittedWord.isEmpty()) {
                    const bool namedMissing =
                        heard.size() >= 2 && std::any_of(heard.back().words.begin(), heard.back().words.end(),
                                                         [&pause](const WordHeard& word) {
                                                             return word.word == pause.omittedWord &&
                                                                    !word.heard;
                                                         });
                    omitted.add(namedMissing ? 100 : 0);
                    if (verbose && !namedMissing)
                        tellMiss(pause, heard);
                }
                for (const SpokenScore& score : heard) {
                    if (score.percent < 80)
                        continue;
                    for (const WordHeard& word : score.words)
                        flagged.add(word.nearMiss.isEmpty() ? 0 : 100);
                    if (verbose && std::ranges::any_of(score.words, [](const WordHeard& word) {
                            return !word.nearMiss.isEmpty();
                        }))
                        tellMiss(pause, heard);
                }
                break;
            case Kind::OtherSentence:
                other.add(atLeast(50) > 0 ? 100 : 0);
                if (verbose && atLeast(50) > 0)
                    tellMiss(pause, heard);
                break;
            case Kind::OtherSpeech:
                otherSpeech.add(heard.empty() ? 100 : 0);
                if (verbose && !heard.empty())
                    tellMiss(pause, heard);
                break;
            case Kind::NearMiss: {
                const bool caught = !heard.empty() && wordOf(heard.front())->nearMiss == pause.nearMissRule;
                named.add(caught ? 100 : 0);
                if (verbose && !caught)
                    tellMiss(pause, heard);
                break;
            }
            case Kind::NearMissSaidRight: {
                const bool alarm = !heard.empty() && !wordOf(heard.front())->nearMiss.isEmpty();
                falseAlarm.add(alarm ? 100 : 0);
                if (verbose && (alarm || heard.empty()))
                    tellMiss(pause, heard);
                break;
            }
            }
        }
    }
    state.counters["shown_80_pct"] = shown.mean();
    state.counters["omitted_named_pct"] = omitted.mean();
    state.counters["other_50_pct"] = other.mean();
    state.counters["other_speech_none_pct"] = otherSpeech.mean();
    state.counters["near_miss_named_pct"] = named.mean();
    state.counters["false_alarm_pct"] = falseAlarm.mean();
    state.counters["correct_flagged_pct"] = flagged.mean();
    state.counters["cpu_s_per_pause"] = cpu.mean();
    state.counters["cpu_s_most"] = mostCpu;
    state.counters["pauses"] = double(pauses.size());
}

void pauseAccuracy(benchmark::State& state) {
    const QStringList lesson = heldOutSentences();
    measurePauses(state, lesson, heldOutPauses(lesson));
}
BENCHMARK(pauseAccuracy)->Iterations(1)->Unit(benchmark::kSecond);

// The same figures on the set the weights are tuned on (other voices, sentences and minimal pairs): run
// with LEXORIN_BENCH_VERBOSE to see each pause that misses a goal.
void tuningPauseAccuracy(benchmark::State& state) {
    measurePauses(state, tuningSentences(), tuningPauses());
}
BENCHMARK(tuningPauseAccuracy)->Iterations(1)->Unit(benchmark::kSecond);

// The model through loudspeakers, its end reaching into the pause: scored as heard, and with the model taken
// out as the listener does.
void loudspeakers(benchmark::State& state) {
    SpeechScorer scorer;
    const QStringList lesson = heldOutSentences();
    scorer.prepare(lesson);
    const std::vector<LoudspeakerPause> pauses = loudspeakerPauses(lesson);
    if (pauses.empty()) {
        state.SkipWithError(
            "no synthesiser is installed (scripts/install-deps.sh installs flite and espeak-ng)");
        return;
    }
    Tally silentRaw, silent, overTailRaw, overTail, speechRaw, speech, cpu;
    // Speech as the listener detects it, after a second of the room's hiss.
    const auto detectsSpeech = [](std::span<const qint16> samples) {
        VoiceActivity voice;
        voice.feed(std::vector<qint16>(size_t(speechSampleRate), 0));
        voice.restart();
        voice.feed(samples);
        return voice.heardSpeech();
    };
    for (auto _ : state) {
        for (const LoudspeakerPause& pause : pauses) {
            const std::span<const qint16> heard(pause.heard);
            const std::vector<qint16> raw(heard.begin() + pause.pauseStart, heard.end());
            const double start = cpuSeconds();
            ModelEcho echo(pause.model, heard.first(size_t(pause.pauseStart)), speechSampleRate);
            std::vector<qint16> cleaned = raw;
            echo.remove(cleaned, pause.pauseStart);
            cpu.add(cpuSeconds() - start);
            const std::vector<SpokenScore> before = scorer.scorePause(pause.sentence, raw, 1);
            const std::vector<SpokenScore> after = scorer.scorePause(pause.sentence, cleaned, 1);
            const auto scoredAtLeast = [](const std::vector<SpokenScore>& scores, int percent) {
                return std::ranges::any_of(
                    scores, [percent](const SpokenScore& score) { return score.percent >= percent; });
            };
            if (pause.learnerSpeaks) {
                overTailRaw.add(scoredAtLeast(before, 80) ? 100 : 0);
                overTail.add(scoredAtLeast(after, 80) ? 100 : 0);
            } else {
                silentRaw.add(before.empty() ? 100 : 0);
                silent.add(after.empty() ? 100 : 0);
                speechRaw.add(detectsSpeech(raw) ? 100 : 0);
                speech.add(detectsSpeech(cleaned) ? 100 : 0);
            }
            if (std::getenv("LEXORIN_BENCH_VERBOSE"))
                qInfo("%s: level %.2f delay %.3f s; %d -> %d repetitions", qPrintable(pause.label),
                      echo.level(), double(echo.delaySamples()) / speechSampleRate, int(before.size()),
                      int(after.size()));
        }
    }
    state.counters["silent_none_pct_raw"] = silentRaw.mean();
    state.counters["silent_none_pct"] = silent.mean();
    state.counters["over_tail_80_pct_raw"] = overTailRaw.mean();
    state.counters["over_tail_80_pct"] = overTail.mean();
    state.counters["silent_speech_pct_raw"] = speechRaw.mean();
    state.counters["silent_speech_pct"] = speech.mean();
    state.counters["cpu_s_echo"] = cpu.mean();
    state.counters["pauses"] = double(pauses.size());
}
BENCHMARK(loudspeakers)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
