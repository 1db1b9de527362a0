/*
 * Builds test speech for measuring the speech scorer. For each voice of the chosen set and each
 * sentence, it records four versions: the sentence said right, with its longest word left out,
 * with that word swapped for a stock word, and a different sentence. Each voice then adds one
 * silent clip and one hissing clip. voicesOf puts Flite or espeak-ng voices behind the Voice
 * interface, and atSpeechRate resamples every voice's output to speechSampleRate so all samples
 * share one rate. addHiss is seeded, so a run repeats exactly on a given build.
 */
#include "speech/synthetic_learners.h"

#include "content/mono_resampler.h"
#include "speech/speech_scorer.h"
#include "speech/spoken_words.h"
#include "speech_voice.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <random>
#include <sndfile.h>

namespace {

// A word of the sentence to leave out or change: the longest, which is rarely a little word said in passing.
qsizetype changedIndex(const QStringList& words) {
    qsizetype longest = 0;
    // The strict "greater than" keeps the earliest of equally long words: for {"a", "bbb", "ccc"}
    // the result is 1.
    for (qsizetype index = 1; index < words.size(); ++index) {
        if (words[index].size() > words[longest].size())
            longest = index;
    }
    return longest;
}

QString withWordReplaced(const QStringList& words, qsizetype index, const QString& replacement) {
    QStringList said = words;
    // An empty replacement means the word is left out, so the result has one word fewer; otherwise
    // the word count stays the same.
    if (replacement.isEmpty())
        said.removeAt(index);
    else
        said[index] = replacement;
    return said.join(u' ');
}

std::vector<qint16> atSpeechRate(const std::vector<qint16>& samples, int sampleRate) {
    MonoResampler resampler(sampleRate, 1, speechSampleRate);
    std::vector<qint16> converted;
    resampler.convert(samples, converted);
    return converted;
}

void addHiss(std::vector<qint16>& samples, int amplitude, unsigned variant) {
    std::mt19937 generator(variant);
    std::uniform_int_distribution<int> hiss(-amplitude, amplitude);
    for (qint16& sample : samples)
        sample = qint16(std::clamp(int(sample) + hiss(generator), -32768, 32767));
}

struct Voice {
    virtual ~Voice() = default;
    virtual std::vector<qint16> say(const QString& text) const = 0;
};

struct FliteVoice : Voice {
    FliteVoice(bool female, bool slow) : voice(female, slow) {}
    std::vector<qint16> say(const QString& text) const override {
        const Speech speech = voice.speak(text);
        return atSpeechRate(speech.samples, speech.sampleRate);
    }
    SpeechVoice voice;
};

struct EspeakVoice : Voice {
    EspeakVoice(QString name, int wordsPerMinute, int hiss)
        : name(std::move(name)), wordsPerMinute(wordsPerMinute), hiss(hiss) {}
    std::vector<qint16> say(const QString& text) const override {
        QTemporaryDir folder;
        const QString path = folder.filePath("said.wav");
        QProcess espeak;
        espeak.start("espeak-ng", {"-v", name, "-s", QString::number(wordsPerMinute), "-w", path, text});
        // A run that lasts over 30 seconds or ends with an error yields no samples instead of an
        // error.
        if (!espeak.waitForFinished(30000) || espeak.exitCode() != 0)
            return {};
        SF_INFO info{};
        SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        if (!file || info.channels != 1)
            return {};
        std::vector<qint16> samples(size_t(info.frames));
        // sf_read_short may return fewer frames than the header announced; the vector is cut to
        // what was read, so no zero tail remains.
        samples.resize(size_t(sf_read_short(file, samples.data(), info.frames)));
        sf_close(file);
        std::vector<qint16> converted = atSpeechRate(samples, info.samplerate);
        if (hiss > 0)
            addHiss(converted, hiss, unsigned(text.size()));
        return converted;
    }
    QString name;
    int wordsPerMinute;
    int hiss;
};

std::vector<std::unique_ptr<Voice>> voicesOf(LearnerVoices kind) {
    std::vector<std::unique_ptr<Voice>> voices;
    if (kind == LearnerVoices::Flite) {
        for (const bool female : {true, false}) {
            for (const bool slow : {false, true})
                voices.push_back(std::make_unique<FliteVoice>(female, slow));
        }
        return voices;
    }
    // Any kind other than Flite uses espeak-ng; without it on the PATH the list stays empty, and
    // syntheticRepetitions then returns nothing.
    if (QStandardPaths::findExecutable("espeak-ng").isEmpty())
        return voices;
    // Four espeak-ng voices at 120 to 175 words a minute; the two given 400 add hiss of up to ±400
    // to every sample.
    voices.push_back(std::make_unique<EspeakVoice>("en-us", 150, 0));
    voices.push_back(std::make_unique<EspeakVoice>("en-us+m3", 120, 400));
    voices.push_back(std::make_unique<EspeakVoice>("en-us+f3", 175, 0));
    voices.push_back(std::make_unique<EspeakVoice>("en", 140, 400));
    return voices;
}

// Words said in place of another.
const QStringList substitutes = {"yellow", "machine", "garden", "number", "pocket", "morning"};

} // namespace

QStringList heldOutSentences() {
    return {
        "Could you tell me the way to the library?",
        "She usually drinks coffee before breakfast.",
        "We are going to visit our grandparents next weekend.",
        "The children played football in the park all afternoon.",
        "Please close the window because it is getting cold.",
        "My sister bought a new bicycle yesterday.",
        "How much does this blue jacket cost?",
        "I have never seen such a beautiful garden.",
        "The train to London leaves at half past seven.",
        "Our teacher gave us a lot of homework today.",
        "Do you know where I left my keys?",
        "They opened a small restaurant near the beach.",
    };
}

std::vector<Repetition> syntheticRepetitions(const QStringList& sentences, LearnerVoices kind) {
    std::vector<Repetition> repetitions;
    const std::vector<std::unique_ptr<Voice>> voices = voicesOf(kind);
    for (size_t voice = 0; voice < voices.size(); ++voice) {
        for (qsizetype index = 0; index < sentences.size(); ++index) {
            const QString& sentence = sentences[index];
            const QStringList words = spokenWords(sentence);
            // The same word is both left out and substituted, and its index is stored with both
            // entries.
            const qsizetype changed = changedIndex(words);
            const Voice& learner = *voices[voice];
            repetitions.push_back({Repetition::Kind::Correct, sentence, -1, learner.say(sentence)});
            repetitions.push_back({Repetition::Kind::Omitted, sentence, changed,
                                   learner.say(withWordReplaced(words, changed, {}))});
            // Offsetting by the voice spreads the stock words over the voices: sentence 2 gets
            // "garden" from voice 0 and "number" from voice 1.
            const QString substitute = substitutes[(index + qsizetype(voice)) % substitutes.size()];
            repetitions.push_back({Repetition::Kind::Substituted, sentence, changed,
                                   learner.say(withWordReplaced(words, changed, substitute))});
            // The next sentence, shifted by the voice and wrapping at the end: with 12 sentences,
            // sentence 11 under voice 0 is answered with sentence 0.
            const QString other = sentences[(index + 1 + qsizetype(voice)) % sentences.size()];
            repetitions.push_back({Repetition::Kind::OtherSentence, sentence, -1, learner.say(other)});
        }
        // Three seconds of zeros per voice, filed under the first sentence; each voice thus adds 4
        // × sentences + 2 entries, which is 50 for 12 sentences.
        std::vector<qint16> silence(size_t(3 * speechSampleRate), 0);
        repetitions.push_back({Repetition::Kind::Silence, sentences[0], -1, silence});
        // The Silence entry has already copied the zeros, so hissing the buffer now changes only
        // the Noise entry; seeding by the voice gives each voice different noise.
        addHiss(silence, 600, unsigned(voice));
        repetitions.push_back({Repetition::Kind::Noise, sentences[0], -1, silence});
    }
    return repetitions;
}
