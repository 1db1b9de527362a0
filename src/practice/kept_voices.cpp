/*
 * Holds one lesson's repetitions until take hands over the ones whose sentence still matches; keep
 * replaces anything earlier.
 */
#include "kept_voices.h"

void KeptVoices::keep(const QString& series, int lesson, QList<KeptRepetition> repetitions) {
    keptSeries = series;
    keptLesson = lesson;
    kept = std::move(repetitions);
}

QList<KeptRepetition> KeptVoices::take(const QString& series, int lesson, const QStringList& sentences) {
    QList<KeptRepetition> taken;
    if (series == keptSeries && lesson == keptLesson)
        for (KeptRepetition& repetition : kept)
            if (sentences.value(repetition.sentence.index) == repetition.sentence.said)
                taken << std::move(repetition);
    // Cleared even when the lesson differed.
    kept.clear();
    return taken;
}
