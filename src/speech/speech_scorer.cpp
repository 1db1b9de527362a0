#include "speech/speech_scorer.h"

#include "speech/pronunciation_dictionary.h"
#include "speech/spoken_words.h"

#include <QFileInfo>
#include <algorithm>
#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>

namespace {

const char grammarName[] = "sentence";
// Quiet after the samples, so that a pause ending inside a word still ends the search on the grammar's way.
const int quietAfterMs = 300;
const int millisecondsPerFrame = 10;
// The grammar's words of any other speech are its phones, named "@AA" and so on.
const char otherSpeechMark = '@';

QStringList keysOf(const QStringList& words) {
    QStringList keys;
    for (const QString& word : words)
        keys.append(pronunciationKey(word));
    return keys;
}

// A word's name in the decoder's dictionary for one pass of the grammar and one way of saying it (0 said
// right, k the k-th near-miss): "good", "good#2", "good|1", "good#2|1".
QByteArray dictionaryName(const QString& key, int pass, size_t way) {
    QByteArray name = key.toUtf8();
    if (way > 0)
        name += '#' + QByteArray::number(qulonglong(way));
    if (pass > 0)
        name += '|' + QByteArray::number(pass);
    return name;
}

struct NameParts {
    QString key;
    int pass = 0;
    size_t way = 0;
};

// The parts of a dictionary name; "good(2)" is the second pronunciation of "good".
NameParts nameParts(const char* name) {
    QString text = QString::fromUtf8(name).section(u'(', 0, 0);
    NameParts parts;
    if (const qsizetype bar = text.indexOf(u'|'); bar >= 0) {
        parts.pass = text.sliced(bar + 1).toInt();
        text.truncate(bar);
    }
    if (const qsizetype hash = text.indexOf(u'#'); hash >= 0) {
        parts.way = text.sliced(hash + 1).toULongLong();
        text.truncate(hash);
    }
    parts.key = text;
    return parts;
}

} // namespace

QString SpeechScorer::installedModelFolder() {
    return QStringLiteral(LEXORIN_SPEECH_MODEL_FOLDER);
}

bool SpeechScorer::modelInstalled(const QString& modelFolder) {
    return QFileInfo(modelFolder + QStringLiteral("/en-us/mdef")).isFile() &&
           QFileInfo(modelFolder + QStringLiteral("/cmudict-en-us.dict")).isFile();
}

SpeechScorer::SpeechScorer(const QString& modelFolder, Care care)
    : dictionaryFile(modelFolder + QStringLiteral("/cmudict-en-us.dict")) {
    const QString acousticModel = modelFolder + QStringLiteral("/en-us");
    if (!modelInstalled(modelFolder)) {
        failure =
            QStringLiteral("no English speech model in %1 (package pocketsphinx-en-us)").arg(modelFolder);
        return;
    }
    // The recogniser talks a lot on stderr; none of it is for the learner.
    err_set_logfp(nullptr);
    const QByteArray model = acousticModel.toLocal8Bit();
    // An empty dictionary: each lesson adds its own words. Narrower beams than the decoder's defaults keep
    // a sentence to a few hundredths of a CPU second per second of speech with the same words found. Quiet
    // is decoded, not cut out, so that a word's frames tell where in the pause it was said.
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.constData(), "-dict", "/dev/null",
                                   "-logfn", "/dev/null", "-beam", "1e-20", "-wbeam", "1e-15", "-pbeam",
                                   "1e-20", "-remove_silence", "no", nullptr);
    if (config && care == Care::Quick) {
        cmd_ln_set_int32_r(config, "-ds", 2);
        cmd_ln_set_int32_r(config, "-topn", 2);
    }
    decoder = config ? ps_init(config) : nullptr;
    cmd_ln_free_r(config);
    if (!decoder) {
        failure = QStringLiteral("the speech model in %1 could not be loaded").arg(modelFolder);
        return;
    }
    for (const PhoneWord& phone : phoneWords())
        ps_add_word(decoder, phone.word, phone.phone, FALSE);
}

SpeechScorer::~SpeechScorer() {
    if (decoder)
        ps_free(decoder);
}

void SpeechScorer::prepare(const QStringList& sentences) {
    if (!decoder)
        return;
    QSet<QString> keys;
    for (const QString& sentence : sentences) {
        for (const QString& key : keysOf(spokenWords(sentence))) {
            if (!prepared.contains(key))
                keys.insert(key);
        }
    }
    if (keys.isEmpty())
        return;
    prepared.unite(keys);
    for (auto& [key, ways] : lessonPronunciations(dictionaryFile, keys)) {
        nearMissesOf[key] = nearMisses(key, ways);
        pronunciations[key] = std::move(ways);
        nameForPass(key, 0);
    }
}

void SpeechScorer::nameForPass(const QString& key, int pass) {
    const QString passName = key + u'|' + QString::number(pass);
    if (named.contains(passName))
        return;
    named.insert(passName);
    const QStringList& ways = pronunciations.at(key);
    const QByteArray name = dictionaryName(key, pass, 0);
    for (qsizetype index = 0; index < ways.size(); ++index) {
        const QByteArray alternative = index == 0 ? name : name + '(' + QByteArray::number(index + 1) + ')';
        ps_add_word(decoder, alternative.constData(), ways[index].toLatin1().constData(), FALSE);
    }
    const std::vector<NearMiss>& misses = nearMissesOf.at(key);
    for (size_t way = 0; way < misses.size(); ++way)
        ps_add_word(decoder, dictionaryName(key, pass, way + 1).constData(),
                    misses[way].phones.toLatin1().constData(), FALSE);
}

bool SpeechScorer::knowsAnyWord(const QString& sentence) {
    const QStringList keys = keysOf(spokenWords(sentence));
    prepare({sentence});
    return std::any_of(keys.begin(), keys.end(),
                       [this](const QString& key) { return pronunciations.contains(key); });
}

SpokenScore SpeechScorer::score(const QString& sentence, std::span<const qint16> samples) {
    std::vector<SpokenScore> repetitions = scorePause(sentence, samples, 1);
    if (repetitions.empty()) {
        SpokenScore nothing{sentence, std::nullopt, {}};
        for (const QString& word : spokenWords(sentence))
            nothing.words.push_back({word, false, {}});
        return nothing;
    }
    return *std::max_element(
        repetitions.begin(), repetitions.end(),
        [](const SpokenScore& a, const SpokenScore& b) { return a.percent < b.percent; });
}

std::vector<SpokenScore> SpeechScorer::scorePause(const QString& sentence, std::span<const qint16> samples,
                                                  int repetitions) {
    const QStringList words = spokenWords(sentence);
    const QStringList keys = keysOf(words);
    prepare({sentence});
    // One pass more than asked for: a learner may say it once more than told.
    std::optional<Decoded> found = decode(keys, samples, std::max(repetitions, 1) + 1);
    if (!found)
        found = decode(keys, samples, 1);
    if (!found)
        return {};
    std::map<int, SpokenScore> said;
    for (const WordFound& word : found->words) {
        auto [place, isNew] = said.try_emplace(word.pass);
        SpokenScore& repetition = place->second;
        if (isNew) {
            repetition.sentence = sentence;
            for (const QString& written : words)
                repetition.words.push_back({written, false, {}});
            repetition.startMs = word.firstFrame * millisecondsPerFrame;
        }
        repetition.words[size_t(word.index)].heard = true;
        repetition.words[size_t(word.index)].nearMiss = word.nearMiss;
        repetition.endMs = (word.lastFrame + 1) * millisecondsPerFrame;
    }
    const int lengthMs = int(qint64(samples.size()) * 1000 / speechSampleRate);
    std::vector<SpokenScore> result;
    for (auto& [pass, repetition] : said) {
        const auto heard = std::count_if(repetition.words.begin(), repetition.words.end(),
                                         [](const WordHeard& word) { return word.heard; });
        // A word heard only as a slip is weaker evidence that the sentence was said at all.
        const auto slips = std::count_if(repetition.words.begin(), repetition.words.end(),
                                         [](const WordHeard& word) { return !word.nearMiss.isEmpty(); });
        if (!soundsLikeTheSentence(repetition, heard - slips, found->otherSpeech))
            continue;
        repetition.percent = int(heard * 100 / qsizetype(words.size()));
        repetition.startMs = std::min(repetition.startMs, lengthMs);
        repetition.endMs = std::min(repetition.endMs, lengthMs);
        result.push_back(std::move(repetition));
    }
    return result;
}

// Words of the sentence picked out of other speech (a television, someone else talking) are no repetition:
// more than a single word of a longer sentence, and the less of the sentence a repetition holds, the less
// other speech between its words: at most half its time when every word was heard.
bool SpeechScorer::soundsLikeTheSentence(const SpokenScore& repetition, qsizetype heard,
                                         const std::vector<std::pair<int, int>>& otherSpeech) {
    const auto words = qsizetype(repetition.words.size());
    if (heard < 2 && words > 2)
        return false;
    qint64 otherMs = 0;
    for (const auto& [first, last] : otherSpeech)
        otherMs += std::max(0, std::min(repetition.endMs, (last + 1) * millisecondsPerFrame) -
                                   std::max(repetition.startMs, first * millisecondsPerFrame));
    return 2 * otherMs * words <= heard * qint64(repetition.endMs - repetition.startMs);
}

SentenceWays SpeechScorer::waysOfPass(const QStringList& keys, int pass) {
    SentenceWays ways(size_t(keys.size()));
    for (qsizetype index = 0; index < keys.size(); ++index) {
        const QString& key = keys[index];
        if (!pronunciations.contains(key))
            continue;
        nameForPass(key, pass);
        ways[size_t(index)].push_back({dictionaryName(key, pass, 0), 1.0});
        const auto next =
            index + 1 < keys.size() ? pronunciations.find(keys[index + 1]) : pronunciations.end();
        const QString nextPhones = next == pronunciations.end() ? QString() : next->second.first();
        const std::vector<NearMiss>& misses = nearMissesOf.at(key);
        for (size_t way = 0; way < misses.size(); ++way) {
            if (nearMissFits(misses[way], nextPhones))
                ways[size_t(index)].push_back({dictionaryName(key, pass, way + 1), weights.nearMiss});
        }
    }
    return ways;
}

// The words of the sentence on the decoder's best way through a grammar of the sentence said `passes`
// times, and where it took other speech. Each pass keeps the sentence's order, so each word found is the
// pass's next word with its name.
std::optional<SpeechScorer::Decoded> SpeechScorer::decode(const QStringList& keys,
                                                          std::span<const qint16> samples, int passes) {
    Decoded found;
    if (!decoder || keys.isEmpty() || samples.empty())
        return found;
    std::vector<SentenceWays> grammarPasses;
    for (int pass = 0; pass < passes; ++pass)
        grammarPasses.push_back(waysOfPass(keys, pass));
    fsg_model_t* grammar = repeatedSentenceGrammar(grammarPasses, ps_get_logmath(decoder), weights);
    const bool grammarSet =
        ps_set_fsg(decoder, grammarName, grammar) == 0 && ps_set_search(decoder, grammarName) == 0;
    fsg_model_free(grammar);
    if (!grammarSet || ps_start_utt(decoder) != 0)
        return found;
    std::vector<qint16> heard(samples.begin(), samples.end());
    heard.resize(heard.size() + size_t(speechSampleRate * quietAfterMs / 1000), 0);
    ps_process_raw(decoder, heard.data(), heard.size(), FALSE, TRUE);
    ps_end_utt(decoder);
    if (!ps_get_hyp(decoder, nullptr))
        return std::nullopt;
    std::map<int, qsizetype> next;
    for (ps_seg_t* segment = ps_seg_iter(decoder); segment; segment = ps_seg_next(segment)) {
        const char* name = ps_seg_word(segment);
        if (name[0] == otherSpeechMark) {
            auto& stretch = found.otherSpeech.emplace_back();
            ps_seg_frames(segment, &stretch.first, &stretch.second);
            continue;
        }
        const NameParts parts = nameParts(name);
        const qsizetype index = keys.indexOf(parts.key, next[parts.pass]);
        if (index < 0)
            continue;
        next[parts.pass] = index + 1;
        WordFound word{parts.pass, index, {}, 0, 0};
        if (parts.way > 0)
            word.nearMiss = nearMissesOf.at(parts.key).at(parts.way - 1).rule;
        ps_seg_frames(segment, &word.firstFrame, &word.lastFrame);
        found.words.push_back(std::move(word));
    }
    return found;
}
