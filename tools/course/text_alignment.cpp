#include "text_alignment.h"

#include "content/band_limited_resampling.h"
#include "course_messages.h"
#include "guide_voice.h"
#include "listening_check.h"
#include "recording_reader.h"
#include "sentence_cutter.h"
#include "speech/speech_scorer.h"
#include "speech_features.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <thread>

namespace {

// Frames of the fine features pooled into one of the coarse.
const qsizetype coarseFactor = 4;
// How far after the sentence before a sentence is looked for: the longer of this and a multiple of its
// guide's length, so that a long musical interlude or a slow reader is still passed over.
const qint64 searchMs = 30000;
const int searchTimesGuide = 3;
// The fine search's room around the coarse match.
const qint64 refineMs = 400;
// A sentence may start this much before the end of the one before: their matches overlap at the edges.
const qint64 overlapMs = 100;
// How far past its match a sentence is listened for: the warping may end it a word early.
const qint64 listeningTailMs = 1000;
// How far before its match a sentence is first listened for, rather than from the end of the one before:
// the warping rarely starts a sentence late by more, and the pause, music or talk between two sentences is
// not decoded for nothing.
const qint64 listeningLeadMs = 1000;
// A recogniser's start this much before the guide's is a sound before the sentence taken for its first word.
const qint64 startDisagreementMs = 800;

qsizetype framesIn(qint64 ms) {
    return qsizetype(ms / featureStepMs);
}

// The guide's features, sentence after sentence, and where each sentence's frames start.
struct Guide {
    SpeechFeatures features;
    std::vector<qsizetype> starts; // one more than the sentences: the last is the end
    QString error;
};

Guide speakGuide(const QList<TextSentence>& sentences) {
    Guide guide;
    const GuideVoice voice;
    if (!voice.isLoaded()) {
        guide.error =
            CourseMessages::tr("Flite cannot load the voice %1").arg(QStringLiteral("cmu_us_kal16"));
        return guide;
    }
    for (const TextSentence& sentence : sentences) {
        guide.starts.push_back(guide.features.frameCount());
        const Speech speech = voice.speak(sentence.text);
        if (speech.samples.empty())
            continue;
        FeatureStream stream(speech.sampleRate);
        stream.add(speech.samples, guide.features);
    }
    guide.starts.push_back(guide.features.frameCount());
    return guide;
}

// Nothing, with the reason in error, when the recording cannot be read.
std::optional<SpeechFeatures> listenThrough(const QString& audioPath, QString* error) {
    const std::unique_ptr<RecordingReader> reader = openRecording(audioPath, error);
    if (!reader)
        return std::nullopt;
    SpeechFeatures features;
    FeatureStream stream(reader->sampleRate());
    std::vector<qint16> piece(size_t(reader->sampleRate()));
    while (const qsizetype read = reader->read(piece.data(), qsizetype(piece.size())))
        stream.add(std::span(piece).first(size_t(read)), features);
    return features;
}

// Every coarseFactor frames as one: their mean.
SpeechFeatures pooled(const SpeechFeatures& fine) {
    SpeechFeatures coarse;
    for (qsizetype first = 0; first < fine.frameCount(); first += coarseFactor) {
        const qsizetype count = std::min(coarseFactor, fine.frameCount() - first);
        for (int value = 0; value < valuesPerFrame; ++value) {
            float sum = 0;
            for (qsizetype frame = first; frame < first + count; ++frame)
                sum += fine.frame(frame)[value];
            coarse.values.push_back(sum / float(count));
        }
        coarse.energy.push_back(
            *std::max_element(fine.energy.begin() + first, fine.energy.begin() + first + count));
    }
    return coarse;
}

float distance(const float* a, const float* b) {
    float dot = 0;
    float aa = 0;
    float bb = 0;
    for (int value = 0; value < valuesPerFrame; ++value) {
        dot += a[value] * b[value];
        aa += a[value] * a[value];
        bb += b[value] * b[value];
    }
    return 1 - dot / std::sqrt(aa * bb + 1e-6F);
}

// Where a sentence is said: its first and last recording frame.
struct Said {
    qsizetype first = 0;
    qsizetype last = 0;
};

// Sentences looked for together: each placed with the next ones in view, a sentence is not taken for a
// similar one further on. Only the first ones are kept; the rest are looked for again with their own next.
const int sentencesInView = 4;
constexpr int sentencesKept = 2;

// The best way through the sentences up to a cell: its weighed sum of distances, the weight, and where
// each kept sentence was said.
struct Way {
    float sum = std::numeric_limits<float>::infinity();
    float weight = 0;
    std::array<Said, sentencesKept> said{};
};

// Where the sentences whose guide frames start at `starts` (the last entry is their end) are said in the
// recording frames [from, to), in order, by dynamic time warping free to start and end anywhere there and to
// pass over any stretch between two sentences. Within a sentence each step moves one frame on one side and
// one or two on the other, so the recording is said between half and twice the guide's pace, and no stretch
// matches by standing still on a few frames; a step weighs its distances by the frames it covers, so ways
// of any length compare by their mean distance. Three rows at a time: memory stays small for any length.
// Nothing when the stretch is empty.
std::optional<std::vector<Said>> matchSentences(const SpeechFeatures& guide,
                                                std::span<const qsizetype> starts,
                                                const SpeechFeatures& recording, qsizetype from,
                                                qsizetype to) {
    const auto width = size_t(std::max<qsizetype>(0, to - from));
    const qsizetype guideFirst = starts.front();
    const qsizetype guideEnd = starts.back();
    if (width == 0 || guideEnd <= guideFirst)
        return std::nullopt;
    struct Row {
        std::vector<float> distances;
        std::vector<Way> ways;
    };
    std::array<Row, 3> rows;
    for (Row& row : rows)
        row = {std::vector<float>(width), std::vector<Way>(width)};
    size_t sentence = 0; // the sentence the guide frame belongs to
    for (qsizetype i = guideFirst; i < guideEnd; ++i) {
        const qsizetype step = i - guideFirst;
        Row& row = rows[size_t(step % 3)];
        const Row& before = rows[size_t((step + 2) % 3)];
        const Row& twoBefore = rows[size_t((step + 1) % 3)];
        while (sentence + 1 < starts.size() - 1 && i >= starts[sentence + 1])
            ++sentence;
        const bool sentenceStarts = i == starts[sentence];
        const qsizetype intoSentence = i - starts[sentence];
        const float* guideFrame = guide.frame(i);
        for (size_t j = 0; j < width; ++j)
            row.distances[j] = distance(guideFrame, recording.frame(from + qsizetype(j)));
        // The best way through the sentence before that ended before each column, for a sentence that starts.
        Way ended;
        qsizetype endedAt = 0;
        for (size_t j = 0; j < width; ++j) {
            const float d = row.distances[j];
            Way best;
            if (sentenceStarts) {
                best = step == 0 ? Way{} : ended;
                best.sum = (step == 0 ? 0 : ended.sum) + d;
                best.weight += 1;
                if (sentence > 0 && sentence - 1 < sentencesKept)
                    best.said[sentence - 1].last = endedAt;
                if (sentence < sentencesKept)
                    best.said[sentence].first = from + qsizetype(j);
                if (step > 0 && before.ways[j].sum < ended.sum) {
                    ended = before.ways[j];
                    endedAt = from + qsizetype(j);
                }
            } else {
                const auto consider = [&best](const Way& way, float added, float weight) {
                    if (way.sum + added < best.sum) {
                        best = way;
                        best.sum += added;
                        best.weight += weight;
                    }
                };
                if (j >= 1)
                    consider(before.ways[j - 1], 2 * d, 2);
                if (j >= 2)
                    consider(before.ways[j - 2], 2 * row.distances[j - 1] + d, 3);
                if (j >= 1 && intoSentence >= 2)
                    consider(twoBefore.ways[j - 1], 2 * before.distances[j] + d, 3);
            }
            row.ways[j] = best;
        }
    }
    const Row& last = rows[size_t((guideEnd - 1 - guideFirst) % 3)];
    float bestCost = std::numeric_limits<float>::infinity();
    std::optional<std::vector<Said>> found;
    const size_t kept = std::min<size_t>(sentencesKept, starts.size() - 1);
    for (size_t j = 0; j < width; ++j) {
        const Way& way = last.ways[j];
        if (!std::isfinite(way.sum) || way.sum / way.weight >= bestCost)
            continue;
        bestCost = way.sum / way.weight;
        found = std::vector<Said>(way.said.begin(), way.said.begin() + qsizetype(kept));
        if (kept == starts.size() - 1)
            found->back().last = from + qsizetype(j);
    }
    return found;
}

// Listens for each sentence the warping placed, from where the sentence before ended, in a recording read
// front to back.
class SentenceListener {
public:
    SentenceListener(RecordingReader& reader, const SentenceHearing& hearing)
        : rate(reader.sampleRate()), cutter(reader), hearing(hearing) {}

    // Where the sentence is heard between nearMs and toMs, or else within searchMs of fromMs, and its check.
    std::pair<std::optional<TimedSentence>, SentenceCheck> listen(const TextSentence& sentence, qint64 fromMs,
                                                                  qint64 nearMs, qint64 toMs) {
        SentenceCheck check{0, sentence.text, {}, sentence.line};
        std::optional<TimedSentence> heard = hear(sentence, fromMs, nearMs, toMs, check);
        if (check.verdict != SentenceCheck::Verdict::Confirmed) {
            SentenceCheck further = check;
            if (std::optional<TimedSentence> found =
                    hear(sentence, fromMs, fromMs, fromMs + searchMs, further);
                further.percent > check.percent) {
                heard = found;
                check = further;
            }
        }
        return {heard, check};
    }

private:
    // The recording is cut from fromMs, as the cutter takes its sentences in order, but heard from
    // heardFromMs.
    std::optional<TimedSentence> hear(const TextSentence& sentence, qint64 fromMs, qint64 heardFromMs,
                                      qint64 toMs, SentenceCheck& check) {
        const SentenceCut whole = cutter.cut(fromMs, std::min(toMs, fromMs + longestSpeechMs));
        const qint64 skipped = std::clamp<qint64>(heardFromMs * rate / 1000 - whole.firstSample, 0,
                                                  qint64(whole.samples.size()));
        const SentenceCut cut{whole.samples.subspan(size_t(skipped)), whole.end, whole.firstSample + skipped};
        if (cut.samples.empty())
            return std::nullopt;
        const SpokenScore heard =
            hearing(sentence.text, bandLimitedResampling(cut.samples, rate, speechSampleRate));
        check.percent = heard.percent.value_or(-1);
        check.verdict = verdictOf(check.percent);
        if (heard.endMs <= heard.startMs)
            return std::nullopt;
        const qint64 cutMs = cut.firstSample * 1000 / rate;
        check.startMs = cutMs + heard.startMs;
        check.lengthMs = heard.endMs - heard.startMs;
        return TimedSentence{check.startMs, check.startMs + check.lengthMs, sentence.text, sentence.line};
    }

    int rate;
    SentenceCutter cutter;
    const SentenceHearing& hearing;
};

} // namespace

std::optional<TextTiming> alignText(const QString& audioPath, const QList<TextSentence>& sentences,
                                    const AlignmentProgress& progress, const SentenceHearing& hearing,
                                    QString* error) {
    // The guide is spoken on the second core while the recording is read on this one.
    Guide guide;
    std::thread speaker([&guide, &sentences] { guide = speakGuide(sentences); });
    std::optional<SpeechFeatures> recording = listenThrough(audioPath, error);
    speaker.join();
    if (!recording)
        return std::nullopt;
    if (!guide.error.isEmpty()) {
        *error = guide.error;
        return std::nullopt;
    }
    const std::unique_ptr<RecordingReader> reader = hearing ? openRecording(audioPath, error) : nullptr;
    if (hearing && !reader)
        return std::nullopt;
    std::optional<SentenceListener> listener;
    if (reader)
        listener.emplace(*reader, hearing);
    normaliseFeatures(guide.features);
    normaliseFeatures(*recording);
    const SpeechFeatures coarseGuide = pooled(guide.features);
    const SpeechFeatures coarseRecording = pooled(*recording);
    TextTiming timing;
    QList<TimedSentence>& timed = timing.sentences;
    qsizetype cursor = 0; // in fine frames
    const auto coarseFrame = [](qsizetype fine) { return fine / coarseFactor; };
    while (timed.size() < sentences.size()) {
        if (progress.cancelled())
            return std::nullopt;
        const qsizetype first = timed.size();
        const qsizetype end = std::min<qsizetype>(sentences.size(), first + sentencesInView);
        std::vector<qsizetype> coarseStarts;
        for (qsizetype index = first; index <= end; ++index)
            coarseStarts.push_back(coarseFrame(guide.starts[size_t(index)]));
        const qsizetype guideLength = guide.starts[size_t(end)] - guide.starts[size_t(first)];
        const qsizetype reach = std::max(framesIn(searchMs), searchTimesGuide * guideLength);
        const std::optional<std::vector<Said>> coarse =
            matchSentences(coarseGuide, coarseStarts, coarseRecording, coarseFrame(cursor),
                           std::min(coarseRecording.frameCount(), coarseFrame(cursor + reach)));
        if (!coarse)
            break; // the recording ends before these sentences
        for (const Said& roughly : *coarse) {
            const qsizetype index = timed.size();
            const std::array<qsizetype, 2> starts{guide.starts[size_t(index)],
                                                  guide.starts[size_t(index) + 1]};
            const std::optional<std::vector<Said>> fine = matchSentences(
                guide.features, starts, *recording,
                std::max(cursor, roughly.first * coarseFactor - framesIn(refineMs)),
                std::min(recording->frameCount(), (roughly.last + 1) * coarseFactor + framesIn(refineMs)));
            const Said said = fine
                                  ? fine->front()
                                  : Said{roughly.first * coarseFactor, (roughly.last + 1) * coarseFactor - 1};
            TimedSentence sentence{said.first * featureStepMs, (said.last + 1) * featureStepMs,
                                   sentences[index].text, sentences[index].line};
            qsizetype next = said.last + 1;
            if (listener) {
                auto [heard, check] =
                    listener->listen(sentences[index], cursor * featureStepMs,
                                     sentence.startMs - listeningLeadMs, *sentence.endMs + listeningTailMs);
                // Words heard over a far longer stretch than the sentence takes come from several sentences.
                const qint64 guideMs = (starts[1] - starts[0]) * featureStepMs;
                if (heard && *heard->endMs - heard->startMs > 2 * guideMs + listeningTailMs)
                    check = {0, sentences[index].text, {}, sentences[index].line};
                if (heard && check.verdict == SentenceCheck::Verdict::Confirmed) {
                    // The recogniser ends a sentence well but may take a sound before it for its first word:
                    // the guide, matched within what it heard, says where the words start.
                    const std::array<qsizetype, 2> within{framesIn(heard->startMs - refineMs),
                                                          framesIn(*heard->endMs + refineMs)};
                    if (const std::optional<std::vector<Said>> match = matchSentences(
                            guide.features, starts, *recording, std::max<qsizetype>(0, within[0]),
                            std::min(recording->frameCount(), within[1]));
                        match && match->front().first * featureStepMs > heard->startMs + startDisagreementMs)
                        heard->startMs = match->front().first * featureStepMs;
                    sentence = *heard;
                    next = framesIn(*heard->endMs);
                } else {
                    // Heard nowhere: it stands where the sentence before ends, and the next one is looked
                    // for from there.
                    sentence.startMs = cursor * featureStepMs;
                    sentence.endMs = sentence.startMs + guideMs;
                    next = cursor + framesIn(overlapMs);
                }
                check.startMs = sentence.startMs;
                check.lengthMs = *sentence.endMs - sentence.startMs;
                timing.checks.append(check);
            }
            timed.append(sentence);
            cursor = std::max(cursor, next - framesIn(overlapMs));
            progress.aligned(int(timed.size()), int(sentences.size()));
        }
    }
    return timing;
}
