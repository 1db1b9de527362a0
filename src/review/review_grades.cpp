/*
 * Turns what a dictation or follow-reading run kept into graded outcomes, one per sentence.
 * gradedOutcomes picks the path from the run's screen. Dictation grades from the sentence's missed
 * words and replay count through dictationGrade. Follow-reading grades from the best scored
 * repetition through followReadingGrade. Each outcome carries a short evidence text.
 * outcomesOfOlderRun rebuilds the sentence list from the run's own misses and repetitions when no
 * practised list exists, then grades it the same way.
 */
#include "review_grades.h"

#include "practice/dictation_rules.h"

#include <QStringList>

namespace {

// Score thresholds for follow-reading: a best of 90 or more is Good and 60 to 89 is Hard, so 75
// gives Hard and 59 gives Again.
constexpr int goodFrom = 90;
constexpr int hardFrom = 60;

// Collects, in record order, every missed word recorded against exactly this sentence text;
// duplicates are kept as recorded.
QStringList missedWords(const PracticeRecord& run, const QString& sentence) {
    QStringList words;
    for (const WordMiss& miss : run.wordMisses)
        if (miss.sentence == sentence)
            words << miss.word;
    return words;
}

// The best repetition of a sentence in the run; none heard is below every score. False when it was never
// listened to.
bool bestRepetition(const PracticeRecord& run, const QString& sentence, std::optional<int>* best) {
    bool listened = false;
    for (const SpokenRepetition& repetition : run.spoken) {
        if (repetition.sentence != sentence)
            continue;
        listened = true;
        // A repetition without a score leaves best untouched. A sentence heard only in unscored
        // repetitions therefore returns true with best empty, and it grades Again.
        if (repetition.score && (!*best || **best < *repetition.score))
            *best = repetition.score;
    }
    return listened;
}

QString spokenEvidence(std::optional<int> best) {
    return best ? QStringLiteral("best %1").arg(*best) : QStringLiteral("not heard");
}

SentenceOutcome dictationOutcome(const PracticeRecord& run, const PractisedSentence& sentence) {
    const QStringList missed = missedWords(run, sentence.text);
    // The evidence names the missed words first, so misses of "cat" and "dog" give "missed cat
    // dog". Otherwise it names the replays only when they made the grade Hard.
    const Grade grade = dictationGrade(!missed.isEmpty(), sentence.replays);
    const QString evidence = !missed.isEmpty() ? QStringLiteral("missed ") + missed.join(QLatin1Char(' '))
                             : grade == Grade::Hard ? QStringLiteral("replays %1").arg(sentence.replays)
                                                    : QStringLiteral("clean");
    // A dictation outcome is always in the listening skill.
    return {sentence.position, sentence.text, listeningSkill, sentence.at, int(grade), evidence};
}

} // namespace

Grade dictationGrade(bool wordMissed, int replays) {
    if (wordMissed)
        return Grade::Again;
    // Replays up to DictationRun::freeReplays cost nothing; one more makes the grade Hard.
    return replays > DictationRun::freeReplays ? Grade::Hard : Grade::Good;
}

Grade followReadingGrade(std::optional<int> bestScore) {
    if (bestScore && *bestScore >= goodFrom)
        return Grade::Good;
    return bestScore && *bestScore >= hardFrom ? Grade::Hard : Grade::Again;
}

QList<SentenceOutcome> gradedOutcomes(const PracticeRecord& run, const QList<PractisedSentence>& sentences) {
    QList<SentenceOutcome> outcomes;
    for (const PractisedSentence& sentence : sentences) {
        // A run on any other screen, typing included, matches neither branch and adds nothing.
        if (run.screen == PracticeKind::Dictation) {
            outcomes << dictationOutcome(run, sentence);
        } else if (std::optional<int> best;
                   run.screen == PracticeKind::FollowReading && bestRepetition(run, sentence.text, &best)) {
            outcomes << SentenceOutcome{
                sentence.position,   sentence.text, speakingSkill, sentence.at, int(followReadingGrade(best)),
                spokenEvidence(best)};
        }
    }
    return outcomes;
}

QList<SentenceOutcome> outcomesOfOlderRun(const PracticeRecord& run) {
    // Texts are gathered without duplicates, from misses first and then from repetitions, so a
    // sentence with both is graded once.
    QStringList sentences;
    for (const WordMiss& miss : run.wordMisses)
        if (!sentences.contains(miss.sentence))
            sentences << miss.sentence;
    for (const SpokenRepetition& repetition : run.spoken)
        if (!sentences.contains(repetition.sentence))
            sentences << repetition.sentence;
    QList<PractisedSentence> practised;
    for (const QString& sentence : sentences)
        practised << PractisedSentence{0, sentence, run.ended, 0};
    return gradedOutcomes(run, practised);
}
