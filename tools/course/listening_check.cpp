#include "listening_check.h"

#include "content/band_limited_resampling.h"
#include "recording_reader.h"
#include "sentence_cutter.h"
#include "speech/speech_scorer.h"

#include <algorithm>
#include <deque>
#include <future>

namespace {

// Shares of a sentence's words heard. Flite's cmu_us_rms saying 24 sentences of the demo course: every clip
// was heard whole against its own sentence; against a sentence seven lines on, 22 were not heard at all, one
// at 33 % and one at 60 % (the two share words). A single sentence can thus be mistaken; a whole recording
// of wrong sentences is not.
const int confirmedPercent = 60;
const int doubtfulPercent = 30;

} // namespace

SentenceCheck::Verdict verdictOf(int percent) {
    if (percent >= confirmedPercent)
        return SentenceCheck::Verdict::Confirmed;
    return percent >= doubtfulPercent ? SentenceCheck::Verdict::Doubtful : SentenceCheck::Verdict::NotFound;
}

int confirmedIn(const QList<SentenceCheck>& checks) {
    return int(std::count_if(checks.begin(), checks.end(), [](const SentenceCheck& check) {
        return check.verdict == SentenceCheck::Verdict::Confirmed;
    }));
}

QList<TimedSentence> shiftedBy(const QList<TimedSentence>& sentences, qint64 shiftMs) {
    QList<TimedSentence> shifted = sentences;
    for (TimedSentence& sentence : shifted) {
        sentence.startMs = std::max<qint64>(0, sentence.startMs + shiftMs);
        if (sentence.endMs)
            sentence.endMs = std::max<qint64>(sentence.startMs, *sentence.endMs + shiftMs);
    }
    return shifted;
}

std::optional<QList<SentenceCheck>>
listenToClips(const QString& audioPath, const QList<TimedSentence>& sentences, ClipListening& listening) {
    QString error;
    const std::unique_ptr<RecordingReader> reader = openRecording(audioPath, &error);
    if (!reader)
        return std::nullopt;
    const int rate = reader->sampleRate();
    SentenceCutter cutter(*reader);
    QList<SentenceCheck> checks;
    // The n-th clip goes to scorer n modulo their count, once the clip that scorer heard before is done:
    // each scorer hears one clip at a time, and the checks come out in the sentences' order.
    const size_t scorers = listening.scorers.size();
    std::deque<std::pair<SentenceCheck, std::future<int>>> hearing;
    const auto finishFirst = [&] {
        auto [check, percent] = std::move(hearing.front());
        hearing.pop_front();
        if (percent.valid())
            check.percent = percent.get();
        check.verdict = verdictOf(check.percent);
        checks.append(check);
        listening.listened();
    };
    for (qsizetype index = 0; index < sentences.size(); ++index) {
        const TimedSentence& sentence = sentences[index];
        if (listening.cancelled())
            return std::nullopt;
        if (hearing.size() >= scorers)
            finishFirst();
        const SentenceCut cut = cutter.cut(sentence.startMs, sentence.endMs);
        SentenceCheck check{0,
                            sentence.text,
                            {},
                            sentence.line,
                            cut.firstSample * 1000 / rate,
                            qint64(cut.samples.size()) * 1000 / rate};
        std::future<int> percent;
        if (!cut.samples.empty()) {
            SpeechScorer* scorer = listening.scorers[size_t(index) % scorers];
            percent = std::async(
                std::launch::async, [scorer, text = sentence.text, rate,
                                     samples = std::vector(cut.samples.begin(), cut.samples.end())] {
                    // As `score` hears a recording, so that a clip is judged alike at any rate.
                    const std::vector<qint16> speech = bandLimitedResampling(samples, rate, speechSampleRate);
                    return scorer->score(text, speech).percent.value_or(-1);
                });
        }
        hearing.emplace_back(check, std::move(percent));
    }
    while (!hearing.empty())
        finishFirst();
    return checks;
}
