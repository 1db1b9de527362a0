/*
 * Builds labelled test recordings of the pauses a learner fills in follow-reading, synthesised by
 * external speech programs, each paired with the count of correct repetitions and words the scorer
 * should report. heldOutVoices wraps each synthesiser found on the path as a HeldOutVoice, which
 * writes a WAV into a temporary folder and reads it back resampled to speechSampleRate. pausesBy
 * then splices each voice's output with silence or noise into out-of-rhythm, other-sentence,
 * other-speech and minimal-pair cases. The held-out and tuning sets call pausesBy with disjoint
 * voices, sentences and word pairs.
 */
#include "speech/held_out_pauses.h"

#include "content/band_limited_resampling.h"
#include "speech/speech_scorer.h"
#include "speech/spoken_words.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <random>
#include <sndfile.h>

namespace {

// Returns no samples when the file cannot be opened or is not mono. Otherwise it trims to the
// frames actually read and resamples from the file's own rate, so every caller gets audio at
// speechSampleRate whatever the synthesiser wrote.
std::vector<qint16> readWav(const QString& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file || info.channels != 1)
        return {};
    std::vector<qint16> samples(size_t(info.frames));
    // A short read shrinks the buffer instead of leaving trailing zeros that would sound like
    // silence.
    samples.resize(size_t(sf_read_short(file, samples.data(), info.frames)));
    sf_close(file);
    return bandLimitedResampling(samples, info.samplerate, speechSampleRate);
}

// Waits at most 30 s. A timeout or a nonzero exit code gives an empty vector, so a failed
// synthesis gives no audio rather than a stale or partial file.
std::vector<qint16> spokenBy(const QString& program, const QStringList& arguments, const QString& path) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return readWav(path);
}

// The length is truncated to whole samples, so quiet(0.4) at a rate of 16000 would give 6400 zero
// samples.
std::vector<qint16> quiet(double seconds) {
    return std::vector<qint16>(size_t(seconds * speechSampleRate), 0);
}

// Concatenates the parts in the order given, which is how each test recording is laid out on its
// timeline.
std::vector<qint16> joined(std::initializer_list<std::vector<qint16>> parts) {
    std::vector<qint16> samples;
    for (const std::vector<qint16>& part : parts)
        samples.insert(samples.end(), part.begin(), part.end());
    return samples;
}

// A word of the sentence a learner leaves out: the longest.
qsizetype omittedIndex(const QStringList& words) {
    // Ties keep the earliest word because only a strictly longer one replaces it: for {"cup",
    // "tea", "milk"} it returns 2, and for {"cup", "tea"} it returns 0.
    qsizetype longest = 0;
    for (qsizetype index = 1; index < words.size(); ++index) {
        if (words[index].size() > words[longest].size())
            longest = index;
    }
    return longest;
}

// Minimal pairs: the word meant, a word that sounds as it said with the rule, the rule.
struct MinimalPair {
    const char* meant;
    const char* said;
    const char* rule;
};
// Sixteen pairs in each list, with every rule used the same number of times in both, and no word
// shared between the two lists.
const std::vector<MinimalPair> heldOutPairs = {
    {"faith", "face", "θ→s"},  {"three", "tree", "θ→t"},  {"thank", "sank", "θ→s"},
    {"thin", "fin", "θ→f"},    {"ship", "sheep", "ɪ→iː"}, {"live", "leave", "ɪ→iː"},
    {"sheep", "ship", "iː→ɪ"}, {"right", "light", "r→l"}, {"rice", "lice", "r→l"},
    {"light", "right", "l→r"}, {"vest", "west", "v→w"},   {"vine", "wine", "v→w"},
    {"they", "day", "ð→d"},    {"then", "den", "ð→d"},    {"walked", "walk", "t→∅"},
    {"played", "play", "d→∅"},
};
// Other pairs for tuning, with the same rules.
const std::vector<MinimalPair> tuningPairs = {
    {"thick", "sick", "θ→s"},   {"think", "sink", "θ→s"},   {"thought", "taught", "θ→t"},
    {"thirst", "first", "θ→f"}, {"hit", "heat", "ɪ→iː"},    {"fill", "feel", "ɪ→iː"},
    {"seat", "sit", "iː→ɪ"},    {"rock", "lock", "r→l"},    {"road", "load", "r→l"},
    {"long", "wrong", "l→r"},   {"very", "wary", "v→w"},    {"vet", "wet", "v→w"},
    {"those", "doze", "ð→d"},   {"though", "dough", "ð→d"}, {"looked", "look", "t→∅"},
    {"opened", "open", "d→∅"},
};

HeldOutVoice fliteVoice(const QString& name) {
    // The name is captured by value because the lambda outlives this call. The temporary folder is
    // removed when the lambda returns, which is only after readWav has copied the samples into
    // memory.
    return [name](const QString& text, bool slow) {
        QTemporaryDir folder;
        const QString path = folder.filePath("said.wav");
        QStringList arguments = {"-voice", name, "-t", text, "-o", path};
        if (slow)
            arguments += {"--setf", "duration_stretch=1.4"};
        return spokenBy("flite", arguments, path);
    };
}

// Declared here because heldOutPauses and tuningPauses call it before its definition, which
// reopens this anonymous namespace further down.
std::vector<HeldOutPause> pausesBy(const std::vector<std::pair<QString, HeldOutVoice>>& voices,
                                   const QStringList& lesson, const std::vector<MinimalPair>& minimalPairs);

} // namespace

// Only synthesisers found on the path contribute voices, so the list may be empty and the
// resulting pause set with it.
std::vector<std::pair<QString, HeldOutVoice>> heldOutVoices() {
    std::vector<std::pair<QString, HeldOutVoice>> voices;
    if (!QStandardPaths::findExecutable("flite").isEmpty()) {
        for (const QString name : {"awb", "kal16"})
            voices.emplace_back("flite " + name, fliteVoice(name));
    }
    if (!QStandardPaths::findExecutable("espeak-ng").isEmpty()) {
        voices.emplace_back("espeak-ng", [](const QString& text, bool slow) {
            QTemporaryDir folder;
            const QString path = folder.filePath("said.wav");
            // Rate 150 is used normally and 110 when slow. The output path comes before the text
            // in the argument list.
            return spokenBy("espeak-ng", {"-v", "en-us", "-s", slow ? "110" : "150", "-w", path, text}, path);
        });
    }
    return voices;
}

std::vector<HeldOutPause> heldOutPauses(const QStringList& lesson) {
    return pausesBy(heldOutVoices(), lesson, heldOutPairs);
}

QStringList tuningSentences() {
    return {
        "Would you like a cup of tea with your lunch?",
        "My brother works in a hospital in the city.",
        "It rained all day, so we stayed at home.",
        "Can you help me carry these heavy boxes?",
        "The shop on the corner sells fresh bread every morning.",
        "He forgot to bring his umbrella this morning.",
        "We watched a funny film on Saturday evening.",
        "Where did you put the newspaper?",
    };
}

// Uses flite's slt and rms voices only, none of the held-out voices, so tuning never sees a
// held-out voice.
std::vector<HeldOutPause> tuningPauses() {
    std::vector<std::pair<QString, HeldOutVoice>> voices;
    if (!QStandardPaths::findExecutable("flite").isEmpty()) {
        for (const QString name : {"slt", "rms"})
            voices.emplace_back("flite " + name, fliteVoice(name));
    }
    return pausesBy(voices, tuningSentences(), tuningPairs);
}

namespace {

std::vector<HeldOutPause> pausesBy(const std::vector<std::pair<QString, HeldOutVoice>>& voices,
                                   const QStringList& lesson, const std::vector<MinimalPair>& minimalPairs) {
    std::vector<HeldOutPause> pauses;
    using Kind = HeldOutPause::Kind;
    // One fixed broadcast-style sentence, said by each voice, stands in for speech from a
    // television near the microphone.
    const QString tv = "And now the weather for the north of the country, where heavy rain is expected "
                       "through the night.";
    for (const auto& [voiceName, say] : voices) {
        for (qsizetype index = 0; index < lesson.size(); ++index) {
            const QString& sentence = lesson[index];
            const std::vector<qint16> once = say(sentence, false);
            const std::vector<qint16> slow = say(sentence, true);
            QStringList words = spokenWords(sentence);
            // The longest word is removed from the word list, and the shortened sentence is
            // synthesised to fake a repetition with one word missing.
            const QString omitted = words.takeAt(omittedIndex(words));
            const std::vector<qint16> leftOut = say(words.join(u' '), false);
            // Fills the struct positionally in field order, with kind, label, sentence,
            // repetitions asked, samples, correct count and omitted word. The near-miss fields
            // stay empty.
            const auto add = [&](const char* label, int asked, std::vector<qint16> samples, int correct,
                                 const QString& missing = {}) {
                pauses.push_back({Kind::OutOfRhythm,
                                  voiceName + u' ' + label,
                                  sentence,
                                  asked,
                                  std::move(samples),
                                  correct,
                                  missing,
                                  {},
                                  {}});
            };
            add("at once, twice", 2, joined({once, quiet(0.4), once, quiet(0.5)}), 2);
            add("0.5 s late", 1, joined({quiet(0.5), once, quiet(0.5)}), 1);
            // Two repetitions are asked, but one starts a second late with only 0.3 s after it, so
            // one correct repetition is expected.
            add("1 s late", 2, joined({quiet(1.0), once, quiet(0.3)}), 1);
            add("slower", 1, joined({quiet(0.2), slow, quiet(0.3)}), 1);
            // Three are asked and one is said, and the trailing 4 s of silence tests that waiting
            // alone adds no count.
            add("once for 3", 3, joined({quiet(0.3), once, quiet(4.0)}), 1);
            // Two repetitions separated by only 0.1 s must still count as two.
            add("two quick", 2, joined({once, quiet(0.1), once}), 2);
            add("a word left out the second time", 2, joined({once, quiet(0.4), leftOut, quiet(0.4)}), 1,
                omitted);
            // The next sentence of the lesson, wrapping to the first after the last, is said in
            // place of the one asked, so no repetition is correct.
            const QString other = lesson[(index + 1) % lesson.size()];
            pauses.push_back({Kind::OtherSentence,
                              voiceName + " other sentence",
                              sentence,
                              1,
                              joined({quiet(0.3), say(other, false), quiet(0.3)}),
                              0,
                              {},
                              {},
                              {}});
        }
        // Both the speech and the noise are made once per voice and shared by all its OtherSpeech
        // cases.
        std::vector<qint16> speech = say(tv, false);
        // The seed is reset for every voice, so each voice gets the same 3 s of uniform hiss in
        // [-500, 500], and runs can be repeated.
        std::mt19937 generator(11);
        std::uniform_int_distribution<int> hiss(-500, 500);
        std::vector<qint16> noise = quiet(3.0);
        for (qint16& sample : noise)
            sample = qint16(hiss(generator));
        // Only sentences 0, 3, 6 and so on get these distractors, each with two repetitions asked
        // and none expected correct.
        for (qsizetype index = 0; index < lesson.size(); index += 3) {
            pauses.push_back(
                {Kind::OtherSpeech, voiceName + " TV speech", lesson[index], 2, speech, 0, {}, {}, {}});
            pauses.push_back(
                {Kind::OtherSpeech, voiceName + " hiss", lesson[index], 2, noise, 0, {}, {}, {}});
        }
        for (const MinimalPair& pair : minimalPairs) {
            // The expected sentence always carries the meant word inside the fixed frame "Please
            // say ... again.".
            const QString sentence = QStringLiteral("Please say %1 again.").arg(pair.meant);
            // The recording swaps in the confusable word while the expected sentence keeps the
            // meant one. The word and rule tell which slip the screen should name.
            pauses.push_back({Kind::NearMiss,
                              voiceName + " near-miss",
                              sentence,
                              1,
                              say(QStringLiteral("Please say %1 again.").arg(pair.said), false),
                              1,
                              {},
                              pair.meant,
                              pair.rule});
            // The control case says the meant word itself, with no rule, so the scorer must accept
            // it without a near-miss.
            pauses.push_back({Kind::NearMissSaidRight,
                              voiceName + " said right",
                              sentence,
                              1,
                              say(sentence, false),
                              1,
                              {},
                              pair.meant,
                              {}});
        }
    }
    return pauses;
}

} // namespace
