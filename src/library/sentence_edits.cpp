/*
 * Edits a prepared course's sentence list in place: it moves clip ends by whole steps, joins
 * neighbouring sentences and orders the list for display. Every clip change goes through setClip,
 * which keeps the sample positions and the millisecond times in check in step with each other.
 */
#include "sentence_edits.h"

#include <algorithm>
#include <numeric>

namespace {

qint64 samplesPerStep(const PreparedSentence& sentence) {
    // At 44100 Hz one 100 ms step is 4410 samples.
    return qint64(sentence.sampleRate) * clipStepMs / 1000;
}

// The clip's times follow its samples.
bool setClip(PreparedSentence& sentence, qint64 first, qint64 end) {
    // A clip that would start before zero, end past the recording or be shorter than one step is
    // refused, and the sentence is left unchanged.
    if (first < 0 || end > sentence.recordingSamples || end - first < samplesPerStep(sentence))
        return false;
    sentence.firstSample = first;
    sentence.sampleCount = end - first;
    // Integer division truncates: a first sample of 66150 at 44100 Hz gives 1500 ms.
    sentence.check.startMs = first * 1000 / sentence.sampleRate;
    sentence.check.lengthMs = sentence.sampleCount * 1000 / sentence.sampleRate;
    return true;
}

qint64 endOf(const PreparedSentence& sentence) {
    return sentence.firstSample + sentence.sampleCount;
}

} // namespace

bool moveClipStart(PreparedSentence& sentence, int steps) {
    return setClip(sentence, sentence.firstSample + steps * samplesPerStep(sentence), endOf(sentence));
}

bool moveClipEnd(PreparedSentence& sentence, int steps) {
    return setClip(sentence, sentence.firstSample, endOf(sentence) + steps * samplesPerStep(sentence));
}

bool joinWithNext(QList<PreparedSentence>& sentences, qsizetype index) {
    if (index < 0 || index + 1 >= sentences.size())
        return false;
    PreparedSentence& first = sentences[index];
    const PreparedSentence& second = sentences[index + 1];
    // Two sentences join only if they come from the same recording and lesson, and only when the
    // second ends after the first starts.
    if (first.audioPath != second.audioPath || first.check.lesson != second.check.lesson ||
        endOf(second) <= first.firstSample)
        return false;
    first.check.sentence += u' ' + second.check.sentence;
    // The pair is as sure as its less sure half.
    first.check.verdict = std::max(first.check.verdict, second.check.verdict);
    first.check.percent = std::min(first.check.percent, second.check.percent);
    first.notes += second.notes;
    // The end is the later of the two, so a second clip that lies inside the first does not
    // shorten it.
    setClip(first, first.firstSample, std::max(endOf(first), endOf(second)));
    sentences.removeAt(index + 1);
    return true;
}

QList<qsizetype> listedOrder(const QList<PreparedSentence>& sentences, bool unconfirmedFirst) {
    QList<qsizetype> order(sentences.size());
    std::iota(order.begin(), order.end(), 0);
    if (unconfirmedFirst)
        std::stable_sort(order.begin(), order.end(), [&sentences](qsizetype a, qsizetype b) {
            // Sorted by descending verdict, so the less sure sentences come first; the stable sort
            // keeps course order within each verdict.
            return sentences[a].check.verdict > sentences[b].check.verdict;
        });
    return order;
}
