#include "speech/near_misses.h"

#include <QHash>
#include <QSet>

namespace {

const QSet<QString>& vowels() {
    static const QSet<QString> set = {"AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER",
                                      "EY", "IH", "IY", "OW", "OY", "UH", "UW"};
    return set;
}

const QSet<QString>& stops() {
    static const QSet<QString> set = {"P", "B", "T", "D", "K", "G"};
    return set;
}

const QSet<QString>& sonorants() {
    static const QSet<QString> set = {"M", "N", "NG", "L", "W", "Y"};
    return set;
}

// The recogniser's phones in IPA, for naming a change.
QString ipa(const QString& phone) {
    static const QHash<QString, QString> symbols = {
        {"AA", "ɑ"},  {"AE", "æ"}, {"AH", "ə"}, {"AO", "ɔ"},  {"AW", "aʊ"}, {"AY", "aɪ"}, {"B", "b"},
        {"CH", "tʃ"}, {"D", "d"},  {"DH", "ð"}, {"EH", "ɛ"},  {"ER", "ɝ"},  {"EY", "eɪ"}, {"F", "f"},
        {"G", "ɡ"},   {"HH", "h"}, {"IH", "ɪ"}, {"IY", "iː"}, {"JH", "dʒ"}, {"K", "k"},   {"L", "l"},
        {"M", "m"},   {"N", "n"},  {"NG", "ŋ"}, {"OW", "oʊ"}, {"OY", "ɔɪ"}, {"P", "p"},   {"R", "r"},
        {"S", "s"},   {"SH", "ʃ"}, {"T", "t"},  {"TH", "θ"},  {"UH", "ʊ"},  {"UW", "uː"}, {"V", "v"},
        {"W", "w"},   {"Y", "j"},  {"Z", "z"},  {"ZH", "ʒ"},
    };
    return symbols.value(phone, phone.toLower());
}

// Words said in passing, weakly and fast by everyone: a change in them says nothing of the learner.
const QSet<QString>& littleWords() {
    static const QSet<QString> words = {
        "a",    "an",   "the",  "of",      "to",    "in",    "on",    "at",    "and",  "or",
        "but",  "is",   "are",  "was",     "were",  "be",    "been",  "am",    "i",    "you",
        "he",   "she",  "it",   "we",      "they",  "me",    "him",   "her",   "us",   "them",
        "my",   "your", "his",  "its",     "our",   "their", "for",   "with",  "from", "by",
        "as",   "this", "that", "these",   "those", "do",    "does",  "did",   "have", "has",
        "had",  "not",  "no",   "so",      "can",   "will",  "would", "shall", "if",   "there",
        "then", "than", "what", "there's", "it's",  "i'm",   "don't", "let's", "s",
    };
    return words;
}

// Each sound a learner may say in place of another, anywhere in the word.
const QList<std::pair<QString, QString>>& replacements() {
    static const QList<std::pair<QString, QString>> pairs = {
        {"TH", "S"}, {"TH", "F"}, {"TH", "T"}, {"DH", "D"},  {"DH", "Z"},
        {"V", "W"},  {"R", "L"},  {"L", "R"},  {"IH", "IY"}, {"IY", "IH"},
    };
    return pairs;
}

bool replacementFits(const QString& from, const QStringList& phones, qsizetype index) {
    const QString next = index + 1 < phones.size() ? phones[index + 1] : QString();
    if (from == u"R" || from == u"L")
        return vowels().contains(next);
    if (from == u"IH" || from == u"IY")
        return next != u"R";
    return true;
}

} // namespace

std::vector<NearMiss> nearMisses(const QString& key, const QStringList& pronunciations) {
    std::vector<NearMiss> found;
    if (pronunciations.isEmpty() || littleWords().contains(key))
        return found;
    const QStringList phones = pronunciations.first().split(u' ', Qt::SkipEmptyParts);
    QSet<QString> known(pronunciations.begin(), pronunciations.end());
    const auto add = [&](QStringList changed, const QString& rule, NearMiss::Place place) {
        const QString said = changed.join(u' ');
        if (changed.isEmpty() || known.contains(said))
            return;
        known.insert(said);
        found.push_back({said, rule, place});
    };
    for (qsizetype index = 0; index < phones.size(); ++index) {
        for (const auto& [from, to] : replacements()) {
            if (phones[index] != from || !replacementFits(from, phones, index))
                continue;
            QStringList changed = phones;
            changed[index] = to;
            add(changed, ipa(from) + u'→' + ipa(to), NearMiss::Place::Anywhere);
        }
    }
    const QString last = phones.last();
    // A final r left silent is British English, not a slip.
    if (phones.size() > 1 && !vowels().contains(last) && last != u"R") {
        // Mandarin ends syllables in n and ng, and a final l or m fades in anyone's speech: the endings
        // learners drop are stops and hissing sounds (-ed, -s, -t, -k).
        if (!sonorants().contains(last))
            add(phones.first(phones.size() - 1), ipa(last) + QStringLiteral("→∅"),
                stops().contains(last) ? NearMiss::Place::BeforeVowelOrAtEnd : NearMiss::Place::Anywhere);
        add(phones + QStringList{"AH"}, ipa(last) + u'→' + ipa(last) + u'ə',
            NearMiss::Place::BeforeConsonantOrAtEnd);
    }
    return found;
}

bool nearMissFits(const NearMiss& nearMiss, const QString& nextPhones) {
    if (nextPhones.isEmpty() || nearMiss.place == NearMiss::Place::Anywhere)
        return true;
    const QString nextPhone = nextPhones.section(u' ', 0, 0);
    const bool vowelNext = vowels().contains(nextPhone);
    if (nearMiss.place == NearMiss::Place::BeforeVowelOrAtEnd)
        return vowelNext;
    // The same consonant starting the next word ("forgot to") is released into its vowel: it sounds as a
    // vowel added.
    const QStringList said = nearMiss.phones.split(u' ');
    return !vowelNext && !(said.size() >= 2 && said[said.size() - 2] == nextPhone);
}
