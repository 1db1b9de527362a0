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

QStringList keysOf(const QStringList& words) {
    QStringList keys;
    for (const QString& word : words)
        keys.append(pronunciationKey(word));
    return keys;
}

// "good(2)" is the second pronunciation of "good".
QString headWord(const char* word) {
    const QString text = QString::fromUtf8(word);
    return text.section(u'(', 0, 0);
}

} // namespace

QString SpeechScorer::installedModelFolder() {
    return QStringLiteral(LEXORIN_SPEECH_MODEL_FOLDER);
}

bool SpeechScorer::modelInstalled(const QString& modelFolder) {
    return QFileInfo(modelFolder + QStringLiteral("/en-us/mdef")).isFile() &&
           QFileInfo(modelFolder + QStringLiteral("/cmudict-en-us.dict")).isFile();
}

SpeechScorer::SpeechScorer(const QString& modelFolder)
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
    // a sentence to a few hundredths of a CPU second per second of speech with the same words found.
    cmd_ln_t* config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.constData(), "-dict", "/dev/null", "-logfn",
                    "/dev/null", "-beam", "1e-20", "-wbeam", "1e-15", "-pbeam", "1e-20", nullptr);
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
    for (const auto& [key, pronunciations] : lessonPronunciations(dictionaryFile, keys)) {
        const QByteArray word = key.toUtf8();
        for (qsizetype index = 0; index < pronunciations.size(); ++index) {
            const QByteArray name = index == 0 ? word : word + '(' + QByteArray::number(index + 1) + ')';
            if (ps_add_word(decoder, name.constData(), pronunciations[index].toLatin1().constData(), FALSE) >=
                0)
                sayable.insert(key);
        }
    }
}

SpokenScore SpeechScorer::score(const QString& sentence, std::span<const qint16> samples) {
    SpokenScore result{sentence, std::nullopt, {}};
    const QStringList words = spokenWords(sentence);
    prepare({sentence});
    const std::vector<bool> heard = heardWords(keysOf(words), samples);
    for (qsizetype index = 0; index < words.size(); ++index)
        result.words.push_back({words[index], heard[size_t(index)], {}});
    const auto heardCount = std::count(heard.begin(), heard.end(), true);
    if (heardCount > 0)
        result.percent = int(heardCount * 100 / qsizetype(words.size()));
    return result;
}

// The words on the decoder's best way through the sentence's grammar. The grammar keeps them in the
// sentence's order, so each one heard is the next word with its name.
std::vector<bool> SpeechScorer::heardWords(const QStringList& keys, std::span<const qint16> samples) {
    std::vector<bool> heard(size_t(keys.size()), false);
    if (!decoder || keys.isEmpty() || samples.empty())
        return heard;
    fsg_model_t* grammar = sentenceGrammar(keys, sayable, ps_get_logmath(decoder), weights);
    const bool grammarSet =
        ps_set_fsg(decoder, grammarName, grammar) == 0 && ps_set_search(decoder, grammarName) == 0;
    fsg_model_free(grammar);
    if (!grammarSet || ps_start_utt(decoder) != 0)
        return heard;
    ps_process_raw(decoder, samples.data(), samples.size(), FALSE, TRUE);
    ps_end_utt(decoder);
    qsizetype next = 0;
    for (ps_seg_t* segment = ps_seg_iter(decoder); segment; segment = ps_seg_next(segment)) {
        const qsizetype found = keys.indexOf(headWord(ps_seg_word(segment)), next);
        if (found < 0)
            continue;
        heard[size_t(found)] = true;
        next = found + 1;
    }
    return heard;
}
