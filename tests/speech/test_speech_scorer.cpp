#include "content/mono_resampler.h"
#include "speech/speech_scorer.h"
#include "speech/spoken_words.h"
#include "speech_voice.h"

#include <QTemporaryDir>
#include <QTest>
#include <random>

namespace {

// A learner played by one of Flite's voices, at the recogniser's rate.
std::vector<qint16> spoken(const QString& text, bool female = true, bool slow = false) {
    const Speech speech = SpeechVoice(female, slow).speak(text);
    MonoResampler resampler(speech.sampleRate, 1, speechSampleRate);
    std::vector<qint16> samples;
    resampler.convert(speech.samples, samples);
    return samples;
}

std::vector<qint16> noise(double seconds, int amplitude) {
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
    return QStringLiteral("score %1, missed: %2")
        .arg(score.percent ? QString::number(*score.percent) : QStringLiteral("none"),
             missedWords(score).join(u' '));
}

} // namespace

class TestSpeechScorer : public QObject {
    Q_OBJECT
    std::unique_ptr<SpeechScorer> scorer;

private Q_SLOTS:
    void initTestCase() {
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
        QCOMPARE(score.words.size(), size_t(spokenWords(sentence).size()));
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
        QVERIFY2(missedWords(score).contains(missed), qPrintable(described(score)));
        QVERIFY(score.percent && *score.percent < 100 && *score.percent >= 60);
    }

    void otherSentenceScoresLow() {
        const SpokenScore score = scorer->score("The weather is very nice this afternoon.",
                                                spoken("My brother works in a hospital near the river."));
        qInfo("%s", qPrintable(described(score)));
        QVERIFY2(!score.percent || *score.percent <= 40, qPrintable(described(score)));
    }

    void nothingSaidCatchesNothing_data() {
        QTest::addColumn<int>("noiseAmplitude");
        QTest::addColumn<double>("seconds");
        // clang-format off
        QTest::newRow("silence") << 0 << 3.0;
        QTest::newRow("quiet hiss") << 300 << 3.0;
        QTest::newRow("loud hiss") << 4000 << 3.0;
        QTest::newRow("no samples") << 0 << 0.0;
        // clang-format on
    }
    void nothingSaidCatchesNothing() {
        QFETCH(int, noiseAmplitude);
        QFETCH(double, seconds);
        const QString sentence = "Good morning, how are you today?";
        const SpokenScore score = scorer->score(sentence, noise(seconds, noiseAmplitude));
        QVERIFY2(!score.percent, qPrintable(described(score)));
        QCOMPARE(missedWords(score), spokenWords(sentence));
    }

    void wordRepeatedInTheSentenceIsFoundInItsPlace() {
        const QString sentence = "The cat sat on the mat.";
        const SpokenScore score = scorer->score(sentence, spoken("The cat sat on mat."));
        qInfo("%s", qPrintable(described(score)));
        QVERIFY2(missedWords(score) == QStringList{"the"}, qPrintable(described(score)));
    }

    void missingModelScoresNothing() {
        QTemporaryDir empty;
        SpeechScorer missing(empty.path());
        QVERIFY(!missing.isReady());
        QVERIFY(missing.error().contains(empty.path()));
        const QString sentence = "Good morning.";
        const SpokenScore score = missing.score(sentence, spoken(sentence));
        QVERIFY(!score.percent);
        QCOMPARE(missedWords(score), spokenWords(sentence));
    }
};

QTEST_GUILESS_MAIN(TestSpeechScorer)
#include "test_speech_scorer.moc"
