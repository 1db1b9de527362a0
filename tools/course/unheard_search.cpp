/*
 * Looks again for each sentence that listening did not confirm, over a widened stretch of the
 * recording, and moves the sentence when the recogniser hears it better there. Sentences and
 * checks are parallel lists with the same indexes. The stretch starts no earlier than the previous
 * sentence's end and stops at the next confirmed sentence's start. One SentenceCutter serves the
 * whole pass over the recording.
 */
#include "unheard_search.h"

#include "content/band_limited_resampling.h"
#include "recording_reader.h"
#include "sentence_cutter.h"
#include "speech/speech_scorer.h"

#include <algorithm>

namespace {

// How far on each side of where the alignment put a sentence it is looked for.
const qint64 searchReachMs = 12000;

bool confirmed(const SentenceCheck& check) {
    return check.verdict == SentenceCheck::Verdict::Confirmed;
}

} // namespace

bool searchUnheard(const QString& audioPath, QList<TimedSentence>& sentences, QList<SentenceCheck>& checks,
                   ClipListening& listening) {
    QString error;
    const std::unique_ptr<RecordingReader> reader = openRecording(audioPath, &error);
    // An unreadable recording leaves the sentences and checks as they were and still returns true,
    // so it is not reported as cancelled.
    if (!reader)
        return true;
    const int rate = reader->sampleRate();
    SentenceCutter cutter(*reader);
    for (qsizetype index = 0; index < sentences.size(); ++index) {
        if (confirmed(checks[index]))
            continue;
        if (listening.cancelled())
            return false;
        TimedSentence& sentence = sentences[index];
        // For example, if the previous sentence ends at 20000 ms and this one starts at 40000 ms,
        // the stretch starts at max(20000, 28000) = 28000 ms.
        const qint64 from =
            std::max(index > 0 ? *sentences[index - 1].endMs : 0, sentence.startMs - searchReachMs);
        qint64 to = sentence.endMs.value_or(sentence.startMs) + searchReachMs;
        // Only the nearest confirmed later sentence bounds the stretch; unconfirmed sentences
        // between them do not limit it.
        for (qsizetype next = index + 1; next < sentences.size(); ++next)
            if (confirmed(checks[next])) {
                to = std::min(to, sentences[next].startMs);
                break;
            }
        to = std::min(to, from + longestSpeechMs); // a cut holds no more
        // An empty or inverted stretch is skipped, as when the previous sentence ends after the
        // next confirmed start.
        if (to <= from)
            continue;
        const SentenceCut cut = cutter.cut(from, to);
        if (cut.samples.empty())
            continue;
        const std::vector<qint16> speech = bandLimitedResampling(cut.samples, rate, speechSampleRate);
        const SpokenScore heard = listening.scorer.score(sentence.text, speech);
        const int percent = heard.percent.value_or(-1);
        // A missing percent counts as -1, so it cannot beat a stored percent of -1 or more. A
        // heard stretch of no length is not taken either.
        if (percent <= checks[index].percent || heard.endMs <= heard.startMs)
            continue;
        // The recogniser's times are relative to the cut, so the cut's start is added in ms:
        // sample 441000 at 44100 Hz gives 10000 ms.
        const qint64 cutStartMs = cut.firstSample * 1000 / rate;
        sentence.startMs = cutStartMs + heard.startMs;
        sentence.endMs = cutStartMs + heard.endMs;
        SentenceCheck& check = checks[index];
        check.percent = percent;
        check.verdict = verdictOf(percent);
        check.startMs = sentence.startMs;
        check.lengthMs = heard.endMs - heard.startMs;
    }
    return true;
}
