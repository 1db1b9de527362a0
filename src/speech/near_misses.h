#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A word said the way Chinese-speaking learners often say it: its phones with one sound changed, added or
// dropped, and that change in IPA ("θ→s").
struct NearMiss {
    // Where in the sentence the change can be told from the word said right.
    enum class Place {
        Anywhere,
        // A dropped final stop is heard only when a vowel follows or nothing does.
        BeforeVowelOrAtEnd,
        // A vowel added after the final consonant is heard only when another consonant follows or nothing
        // does.
        BeforeConsonantOrAtEnd,
    };
    QString phones;
    QString rule;
    Place place = Place::Anywhere;
};

// The near-misses of a word (its key, in lower case) from its first pronunciation in the recogniser's
// phones: th said as s, f or t; the voiced th as d or z; v as w; r and l swapped before a vowel; the short i
// and the long one swapped (not before r); a final stop or hissing sound dropped; a vowel added after a final
// consonant but r. None for the little words said in passing, and none that sounds as one of
// `pronunciations`.
std::vector<NearMiss> nearMisses(const QString& key, const QStringList& pronunciations);

// Whether the change can be heard where the word stands: `nextPhones` are those of the word said after it,
// empty at the end of the sentence.
bool nearMissFits(const NearMiss& nearMiss, const QString& nextPhones);
