/*
 * Runs the speech scorer against synthetic learners. Flite voices speak a sentence, the audio is
 * resampled to the recogniser's rate, and the scorer reports per-word heard flags, near-miss
 * rules, a percent, and start and end times. One scorer is loaded for the whole class in
 * initTestCase. score judges one recording against a sentence, while scorePause splits a longer
 * pause into the repetitions said, in order. Helpers build recordings from speech, quiet and
 * seeded noise, and the described helpers turn results into log lines, so each failed check prints
 * what was heard.
 */
#include "content/mono_resampler.h"
#include "speech/speech_scorer.h"
#include "speech/spoken_words.h"
#include "speech/threaded_repetition_scorer.h"
#include "speech_voice.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <random>

namespace {

// A learner played by one of Flite's voices, at the recogniser's rate.
std::vector<qint16> spoken(const QString& text, bool female = true, bool slow = false) {
    // The voice's own sample rate can differ from the recogniser's, so the samples go through a
    // one-channel resampler to speechSampleRate.
    const Speech speech = SpeechVoice(female, slow).speak(text);
    MonoResampler resampler(speech.sampleRate, 1, speechSampleRate);
    std::vector<qint16> samples;
    resampler.convert(speech.samples, samples);
    return samples;
}

std::vector<qint16> quiet(double seconds) {
    // Seconds times the rate, cut to whole samples; zero seconds gives an empty recording.
    return std::vector<qint16>(size_t(seconds * speechSampleRate), 0);
}

// Stretches of speech and quiet, one after another, as a pause holds them.
std::vector<qint16> joined(std::initializer_list<std::vector<qint16>> parts) {
    std::vector<qint16> samples;
    for (const std::vector<qint16>& part : parts)
        samples.insert(samples.end(), part.begin(), part.end());
    return samples;
}

int lengthMs(const std::vector<qint16>& samples) {
    // The multiplication is done in 64 bits before dividing, so long recordings do not overflow
    // int. One second's worth of samples gives 1000.
    return int(qint64(samples.size()) * 1000 / speechSampleRate);
}

std::vector<qint16> noise(double seconds, int amplitude) {
    // A fixed seed gives the same noise on every run, so a failure can be repeated; amplitude 0
    // gives silence.
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> sample(-amplitude, amplitude);
    std::vector<qint16> samples(size_t(seconds * speechSampleRate));
    for (qint16& value : samples)
        value = qint16(sample(generator));
    return samples;
}

QStringList missedWords(const SpokenScore& score) {
    QStringList missed;
    for (const WordHeard& word : score.words) {
        if (!word.heard)
            missed.append(word.word);
    }
    return missed;
}

QString described(const SpokenScore& score) {
    QStringList nearMisses;
    for (const WordHeard& word : score.words) {
        if (!word.nearMiss.isEmpty())
            nearMisses.append(word.word + u' ' + word.nearMiss);
    }
    // A score with no percent prints "none", as happens when nothing was heard.
    return QStringLiteral("score %1, missed: %2, near-misses: %3, %4-%5 ms")
        .arg(score.percent ? QString::number(*score.percent) : QStringLiteral("none"),
             missedWords(score).join(u' '), nearMisses.join(u", "))
        .arg(score.startMs)
        .arg(score.endMs);
}

QString described(const std::vector<SpokenScore>& repetitions) {
    QStringList lines;
    for (const SpokenScore& repetition : repetitions)
        lines.append(described(repetition));
    return QStringLiteral("%1 repetitions: %2").arg(repetitions.size()).arg(lines.join(u"; "));
}

} // namespace

class TestSpeechScorer : public QObject {
    Q_OBJECT
    std::unique_ptr<SpeechScorer> scorer;

private Q_SLOTS:
    void initTestCase() {
        // Loading the model once for the class keeps each test function from reloading it. A
        // failure here stops every test and prints the scorer's error.
        scorer = std::make_unique<SpeechScorer>();
        QVERIFY2(scorer->isReady(), qPrintable(scorer->error()));
    }

    void correctRepetitionIsHeard_data() {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("female");
        QTest::addColumn<bool>("slow");
        // clang-format off
        QTest::newRow("female") << "Good morning, how are you today?" << true << false;
        QTest::newRow("male") << "Where is the nearest railway station?" << false << false;
        QTest::newRow("slow") << "My brother works in a hospital near the river." << true << true;
        QTest::newRow("made-up name") << "Taplorimuxen lives in a small white house." << true << false;
        QTest::newRow("number") << "I bought 12 eggs and 3 apples." << false << false;
        // clang-format on
    }
    void correctRepetitionIsHeard() {
        QFETCH(QString, sentence);
        QFETCH(bool, female);
        QFETCH(bool, slow);
        const SpokenScore score = scorer->score(sentence, spoken(sentence, female, slow));
        qInfo("%s", qPrintable(described(score)));
        QCOMPARE(score.sentence, sentence);
        // Every written word, numbers and made-up names included, gets an entry in the score.
        QCOMPARE(score.words.size(), size_t(spokenWords(sentence).size()));
        // One missed word is tolerated, but the percent must still be at least 80.
        QVERIFY2(missedWords(score).size() <= 1, qPrintable(described(score)));
        QVERIFY(score.percent && *score.percent >= 80);
    }

    void wordLeftOutOrChangedIsMissed_data() {
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("missed");
        // clang-format off
        QTest::newRow("left out") << "I would like a of tea, please." << "cup";
        QTest::newRow("changed") << "I would like a cup of coffee, please." << "tea";
        // clang-format on
    }
    void wordLeftOutOrChangedIsMissed() {
        QFETCH(QString, said);
        QFETCH(QString, missed);
        const SpokenScore score = scorer->score("I would like a cup of tea, please.", spoken(said));
        qInfo("%s", qPrintable(described(score)));
        // The word left out or replaced must be among those missed, and the percent must stay
        // between 60 and 99.
        QVERIFY2(missedWords(score).contains(missed), qPrintable(described(score)));
        QVERIFY(score.percent && *score.percent < 100 && *score.percent >= 60);
    }

    void otherSentenceScoresLow() {
        const SpokenScore score = scorer->score("The weather is very nice this afternoon.",
                                                spoken("My brother works in a hospital near the river."));
        qInfo("%s", qPrintable(described(score)));
        // Low means either no percent at all or a percent of at most 40.
        QVERIFY2(!score.percent || *score.percent <= 40, qPrintable(described(score)));
    }

    void nothingSaidCatchesNothing_data() {
        QTest::addColumn<int>("noiseAmplitude");
        QTest::addColumn<double>("seconds");
        // clang-format off
        QTest::newRow("silence") << 0 << 3.0;
        QTest::newRow("quiet hiss") << 300 << 3.0;
        QTest::newRow("loud hiss") << 4000 << 3.0;
        // A zero-length recording must be handled as well.
        QTest::newRow("no samples") << 0 << 0.0;
        // clang-format on
    }
    void nothingSaidCatchesNothing() {
        QFETCH(int, noiseAmplitude);
        QFETCH(double, seconds);
        const QString sentence = "Good morning, how are you today?";
        const SpokenScore score = scorer->score(sentence, noise(seconds, noiseAmplitude));
        // No percent is given, and every word of the sentence is listed as missed.
        QVERIFY2(!score.percent, qPrintable(described(score)));
        QCOMPARE(missedWords(score), spokenWords(sentence));
    }

    void wordRepeatedInTheSentenceIsFoundInItsPlace() {
        const QString sentence = "The cat sat on the mat.";
        const SpokenScore score = scorer->score(sentence, spoken("The cat sat on mat."));
        qInfo("%s", qPrintable(described(score)));
        // Only the second "the" may be missed. The first one, capitalised, must be matched to the
        // speech at its own place.
        QVERIFY2(missedWords(score) == QStringList{"the"}, qPrintable(described(score)));
    }

    // A pause as learners fill it: at once or late, once or twice, the second time with a word left out,
    // cut off by the next model inside a word.
    void pauseHoldsEachRepetitionInTheOrderSaid_data() {
        QTest::addColumn<int>("repetitionsAsked");
        QTest::addColumn<QString>("second");
        QTest::addColumn<double>("lateSeconds");
        QTest::addColumn<double>("keptShare");
        QTest::addColumn<QStringList>("missedSecondTime");
        const QString sentence = "Could you pass me the salt, please?";
        // clang-format off
        QTest::newRow("once as asked") << 1 << QString() << 0.0 << 1.0 << QStringList{};
        QTest::newRow("once, a second late, for three") << 3 << QString() << 1.0 << 1.0 << QStringList{};
        QTest::newRow("twice back to back") << 2 << sentence << 0.0 << 1.0 << QStringList{};
        QTest::newRow("twice, a word left out the second time") << 2 << "Could you pass me the salt?" << 0.5 << 1.0 << QStringList{"please"};
        QTest::newRow("once, cut inside its last word") << 1 << QString() << 0.0 << 0.85 << QStringList{};
        // clang-format on
    }
    void pauseHoldsEachRepetitionInTheOrderSaid() {
        QFETCH(int, repetitionsAsked);
        QFETCH(QString, second);
        QFETCH(double, lateSeconds);
        QFETCH(double, keptShare);
        QFETCH(QStringList, missedSecondTime);
        const QString sentence = "Could you pass me the salt, please?";
        const std::vector<qint16> first = spoken(sentence, false);
        // The pause is an optional stretch of late-start quiet, the sentence, and, for a second
        // saying, 0.2 s of quiet followed by that saying. It is then cut to keptShare of its
        // length, so 0.85 ends the pause inside the last word.
        std::vector<qint16> pause = joined({quiet(lateSeconds), first});
        if (!second.isEmpty())
            pause = joined({pause, quiet(0.2), spoken(second, false)});
        pause.resize(size_t(double(pause.size()) * keptShare));
        const std::vector<SpokenScore> heard = scorer->scorePause(sentence, pause, repetitionsAsked);
        qInfo("%s", qPrintable(described(heard)));
        // Only the repetitions actually said come back, however many were asked for: one saying
        // with three asked still gives one.
        QCOMPARE(heard.size(), second.isEmpty() ? size_t(1) : size_t(2));
        // A whole saying must score 100, and a cut one at least 70.
        QVERIFY2(heard[0].percent >= (keptShare < 1 ? 70 : 100), qPrintable(described(heard)));
        // The first start must lie within 400 ms of where speech begins, for example near 1000 ms
        // after a one-second late start, and the repetition must last more than a second.
        QVERIFY2(std::abs(heard[0].startMs - int(lateSeconds * 1000)) < 400, qPrintable(described(heard)));
        QVERIFY2(heard[0].endMs > heard[0].startMs + 1000, qPrintable(described(heard)));
        if (second.isEmpty())
            return;
        // The second repetition begins after the first ends, within 400 ms of the end of the first
        // saying plus its 0.2 s of quiet, and it ends inside the recording.
        QVERIFY2(heard[1].startMs >= heard[0].endMs, qPrintable(described(heard)));
        QVERIFY2(std::abs(heard[1].startMs - lengthMs(joined({quiet(lateSeconds), first, quiet(0.2)}))) < 400,
                 qPrintable(described(heard)));
        QVERIFY2(heard[1].endMs <= lengthMs(pause), qPrintable(described(heard)));
        // Words left out the second time are missed only in the second score.
        QCOMPARE(missedWords(heard[1]), missedSecondTime);
    }

    void nothingSaidInThePauseIsNoRepetition() {
        const QString sentence = "Could you pass me the salt, please?";
        // Two repetitions are asked for, but silence and low noise must give an empty list rather
        // than empty scores.
        QVERIFY(scorer->scorePause(sentence, quiet(4), 2).empty());
        QVERIFY(scorer->scorePause(sentence, noise(4, 600), 2).empty());
    }

    // A television talking while the learner is silent shares little words with every sentence ("the",
    // "to", "in"), and now and then a word more; picked out of other speech, they are no repetition.
    void otherSpeechIsNoRepetition_data() {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("female");
        const QStringList sentences{"Could you tell me the way to the library?",
                                    "The children played football in the park all afternoon.",
                                    "Our teacher gave us a lot of homework today."};
        for (const QString& sentence : sentences) {
            // Row names take the first 20 characters of the sentence, so each sentence gets a
            // female row and a male row.
            QTest::newRow(qPrintable(sentence.left(20) + " (female)")) << sentence << true;
            QTest::newRow(qPrintable(sentence.left(20) + " (male)")) << sentence << false;
        }
    }
    void otherSpeechIsNoRepetition() {
        QFETCH(QString, sentence);
        QFETCH(bool, female);
        const std::vector<qint16> television =
            spoken("And now the weather for the north of the country, where heavy rain is expected to move "
                   "in from the sea by the afternoon, with a lot of wind along the coast today.",
                   female);
        // Scored against each sentence, the broadcast shares some little words with it, but it
        // must still yield no repetition.
        const std::vector<SpokenScore> heard = scorer->scorePause(sentence, television, 2);
        QVERIFY2(heard.empty(), qPrintable(described(heard)));
    }

    // The words around the one meant are absent from the recording, yet those said are heard.
    void wordsNotSaidNeverHideTheOthers() {
        const QString sentence = "It is degrees, good morning how are you today";
        const SpokenScore score = scorer->score(sentence, spoken("good morning how are you today", false));
        qInfo("%s", qPrintable(described(score)));
        QCOMPARE(missedWords(score), (QStringList{"It", "is", "degrees"}));
    }

    // A number is judged as the words it is read as.
    void numberIsHeardOnlyWhenSaid_data() {
        QTest::addColumn<QString>("said");
        QTest::addColumn<QStringList>("missed");
        // clang-format off
        QTest::newRow("said") << "Good morning two." << QStringList{};
        QTest::newRow("not said") << "Good morning." << QStringList{"2"};
        // clang-format on
    }
    void numberIsHeardOnlyWhenSaid() {
        QFETCH(QString, said);
        QFETCH(QStringList, missed);
        // The written "2" is listened for as a spoken number, and when it is missed it is listed
        // as written.
        const SpokenScore score = scorer->score("good morning 2", spoken(said, false));
        qInfo("%s", qPrintable(described(score)));
        QCOMPARE(missedWords(score), missed);
    }

    // A learner's typical slip is named, and the same word said right is not.
    void nearMissIsNamed_data() {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("nearMiss");
        // clang-format off
        QTest::newRow("th as s") << "I think it is fine." << "I sink it is fine." << "think" << "θ→s";
        QTest::newRow("v as w") << "It is a very old house." << "It is a wery old house." << "very" << "v→w";
        QTest::newRow("said right") << "I think it is fine." << "I think it is fine." << "think" << "";
        QTest::newRow("short i said right") << "The ship is in the port." << "The ship is in the port." << "ship" << "";
        // clang-format on
    }
    void nearMissIsNamed() {
        QFETCH(QString, sentence);
        QFETCH(QString, said);
        QFETCH(QString, word);
        QFETCH(QString, nearMiss);
        const SpokenScore score = scorer->score(sentence, spoken(said, false));
        qInfo("%s", qPrintable(described(score)));
        // The word is found by its written form, taking the first match, and each row's word
        // occurs once in its sentence.
        const auto found = std::find_if(score.words.begin(), score.words.end(),
                                        [&](const WordHeard& heard) { return heard.word == word; });
        QVERIFY(found != score.words.end());
        // A near-miss word still counts as heard; its rule is empty when the word was said right.
        QVERIFY2(found->heard, qPrintable(described(score)));
        QCOMPARE(found->nearMiss, nearMiss);
    }

    // A word is heard in any of its dictionary's pronunciations, every time the sentence is said.
    void everyPronunciationOfAWordIsHeard() {
        QTemporaryDir folder;
        // A private model folder links to the installed acoustic model and holds a small
        // dictionary of its own, which the scorer built on that folder reads.
        const QString model = SpeechScorer::installedModelFolder();
        QVERIFY(QFile::link(model + "/en-us", folder.filePath("en-us")));
        QFile dictionary(folder.filePath("cmudict-en-us.dict"));
        QVERIFY(dictionary.open(QIODevice::WriteOnly));
        // Only the second pronunciation of "zebra" is the one said.
        dictionary.write("zebra K AA R P OY\nzebra(2) Z IY B R AH\nsaw S AO\ni AY\na AH\n");
        dictionary.close();
        SpeechScorer ownDictionary(folder.path());
        QVERIFY2(ownDictionary.isReady(), qPrintable(ownDictionary.error()));
        const QString sentence = "I saw a zebra.";
        const std::vector<qint16> once = spoken(sentence, false);
        // The sentence is said twice, with 0.3 s of quiet between the sayings.
        const std::vector<SpokenScore> heard =
            ownDictionary.scorePause(sentence, joined({once, quiet(0.3), once}), 2);
        qInfo("%s", qPrintable(described(heard)));
        QCOMPARE(heard.size(), size_t(2));
        // Both repetitions must end with "zebra" heard and no near-miss, so the alternative
        // pronunciation is used every time, not only the first time.
        for (const SpokenScore& repetition : heard)
            QVERIFY2(repetition.words.back().heard && repetition.words.back().nearMiss.isEmpty(),
                     qPrintable(described(heard)));
    }

    // As the follow-reading screen asks: on the recogniser's own thread, answered on the asking one.
    void threadedScorerAnswersAPauseWithItsTicket() {
        ThreadedRepetitionScorer threaded;
        QSignalSpy answers(&threaded, &RepetitionScorer::pauseScored);
        const QString sentence = "Could you pass me the salt, please?";
        const std::vector<qint16> once = spoken(sentence, false);
        // scorePause returns a ticket at once. The answer arrives through the pauseScored signal,
        // with the same ticket as its first argument and the repetitions as its second.
        const int ticket = threaded.scorePause(sentence, joined({once, quiet(0.3), once}), 2);
        // Waits up to a minute for the recogniser's thread, running this thread's event loop so
        // that a signal sent from the other thread can be delivered.
        QVERIFY(answers.wait(60000));
        // Exactly one answer comes for one request.
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers[0][0].toInt(), ticket);
        const auto repetitions = answers[0][1].value<std::vector<SpokenScore>>();
        QCOMPARE(repetitions.size(), size_t(2));
        QVERIFY2(repetitions[1].percent >= 80, qPrintable(described(repetitions)));
    }

    void missingModelScoresNothing() {
        QTemporaryDir empty;
        // A folder with no model leaves the scorer not ready, with an error that names the folder.
        SpeechScorer missing(empty.path());
        QVERIFY(!missing.isReady());
        QVERIFY(missing.error().contains(empty.path()));
        const QString sentence = "Good morning.";
        const SpokenScore score = missing.score(sentence, spoken(sentence));
        // Scoring still answers, with no percent and every word listed as missed, rather than
        // failing.
        QVERIFY(!score.percent);
        QCOMPARE(missedWords(score), spokenWords(sentence));
    }
};

QTEST_GUILESS_MAIN(TestSpeechScorer)
#include "test_speech_scorer.moc"
