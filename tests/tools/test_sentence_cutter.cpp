#include "recording_reader.h"
#include "sentence_cutter.h"
#include "speech_split.h"

#include <QTest>
#include <limits>
#include <vector>

namespace {

// A thousand samples a second, so that a sample is a millisecond and a quiet window ten samples.
const int rate = 1000;

// A recording held in memory, read in small pieces as a decoder delivers them.
class MemoryRecording : public RecordingReader {
public:
    explicit MemoryRecording(std::vector<qint16> samples) : samples(std::move(samples)) {}
    int sampleRate() const override { return rate; }
    qint64 sampleCount() const override { return qint64(samples.size()); }
    qsizetype read(qint16* buffer, qsizetype size) override {
        const qsizetype count = std::min<qsizetype>({size, 333, qsizetype(samples.size()) - position});
        std::copy_n(samples.begin() + position, count, buffer);
        position += count;
        return count;
    }

private:
    std::vector<qint16> samples;
    qsizetype position = 0;
};

// A stretch of a recording: loud (speech) or quiet, `length` samples long.
struct Stretch {
    bool loud;
    int length;
};

// Every sample differs from its neighbours, so that a cut one sample off shows. Loud samples peak at
// 11 000, so a sixteenth of that (687) separates them from the quiet ones, which stay below 64, the
// level under which even a silent recording counts as quiet.
std::vector<qint16> recordingOf(const QList<Stretch>& stretches) {
    std::vector<qint16> samples;
    for (const Stretch& stretch : stretches) {
        for (int i = 0; i < stretch.length; ++i) {
            const int index = int(samples.size());
            samples.push_back(qint16(stretch.loud ? 10000 + index % 1000 : index % 64));
        }
    }
    return samples;
}

} // namespace

class TestSentenceCutter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void takesTheQuietBesideASentenceAndNothingLoud_data() {
        QTest::addColumn<QList<Stretch>>("recording");
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<std::optional<qint64>>("endMs");
        QTest::addColumn<qint64>("firstSample");
        QTest::addColumn<qint64>("endSample");
        const std::optional<qint64> noEnd;
        // clang-format off
        QTest::newRow("quiet on both sides: 150 ms before, 250 ms after")
            << QList<Stretch>{{false, 1000}, {true, 1000}, {false, 1000}} << 1000LL << std::optional<qint64>(2000)
            << 850LL << 2250LL;
        QTest::newRow("an end time after a long pause: the pause left out")
            << QList<Stretch>{{false, 1000}, {true, 1000}, {false, 3000}, {true, 1000}} << 1000LL
            << std::optional<qint64>(5000) << 850LL << 2250LL;
        QTest::newRow("the next sentence begun before the end time: left out")
            << QList<Stretch>{{false, 1000}, {true, 1000}, {false, 1000}, {true, 2000}} << 1000LL
            << std::optional<qint64>(3100) << 850LL << 2250LL;
        QTest::newRow("a last word after a pause, up to the end time: kept")
            << QList<Stretch>{{false, 1000}, {true, 1000}, {false, 400}, {true, 600}, {false, 1000}} << 1000LL
            << std::optional<qint64>(3000) << 850LL << 3250LL;
        QTest::newRow("loud neighbours: nothing of them")
            << QList<Stretch>{{true, 1000}, {true, 1000}, {true, 1000}} << 1000LL << std::optional<qint64>(2000)
            << 1000LL << 2000LL;
        QTest::newRow("neighbours 25 ms away: two whole windows")
            << QList<Stretch>{{true, 975}, {false, 25}, {true, 1000}, {false, 25}, {true, 975}} << 1000LL
            << std::optional<qint64>(2000) << 980LL << 2020LL;
        QTest::newRow("the recording's start")
            << QList<Stretch>{{false, 50}, {true, 1000}, {false, 1000}} << 50LL << std::optional<qint64>(1050)
            << 0LL << 1300LL;
        QTest::newRow("no end: to the recording's end")
            << QList<Stretch>{{false, 1000}, {true, 1000}} << 1000LL << noEnd << 850LL << 2000LL;
        QTest::newRow("an end past any recording")
            << QList<Stretch>{{false, 1000}, {true, 1000}} << 1000LL
            << std::optional<qint64>(std::numeric_limits<qint64>::max()) << 850LL << 2000LL;
        // clang-format on
    }
    void takesTheQuietBesideASentenceAndNothingLoud() {
        QFETCH(QList<Stretch>, recording);
        QFETCH(qint64, startMs);
        QFETCH(std::optional<qint64>, endMs);
        QFETCH(qint64, firstSample);
        QFETCH(qint64, endSample);
        const std::vector<qint16> samples = recordingOf(recording);
        MemoryRecording reader(samples);
        SentenceCutter cutter(reader);
        const std::span<const qint16> cut = cutter.cut(startMs, endMs).samples;
        const std::vector<qint16> expected(samples.begin() + firstSample, samples.begin() + endSample);
        QCOMPARE(std::vector<qint16>(cut.begin(), cut.end()), expected);
    }

    // A sentence without an end, or whose times span more than 30 s, ends where its speech pauses; what
    // sounds after the last sentence is measured, so that times that do not fit the recording show.
    void endsALongOrOpenSentenceWhereItsSpeechPauses_data() {
        QTest::addColumn<QList<Stretch>>("recording");
        QTest::addColumn<std::optional<qint64>>("endMs");
        QTest::addColumn<qint64>("endSample");
        QTest::addColumn<SentenceCut::End>("end");
        QTest::addColumn<qint64>("soundAfterMs");
        const std::optional<qint64> noEnd;
        // clang-format off
        QTest::newRow("no end: at the pause")
            << QList<Stretch>{{false, 1000}, {true, 1000}, {false, 1000}, {true, 5000}} << noEnd
            << 2250LL << SentenceCut::End::Pause << 5000LL;
        QTest::newRow("no end: a short pause within the sentence")
            << QList<Stretch>{{false, 1000}, {true, 1000}, {false, 500}, {true, 1000}, {false, 2000}} << noEnd
            << 3750LL << SentenceCut::End::Pause << 0LL;
        QTest::newRow("no end: the recording ends first")
            << QList<Stretch>{{false, 1000}, {true, 1000}, {false, 300}} << noEnd
            << 2250LL << SentenceCut::End::Times << 0LL;
        QTest::newRow("times spanning 40 s: at the pause")
            << QList<Stretch>{{false, 1000}, {true, 1000}, {false, 40000}} << std::optional<qint64>(41000)
            << 2250LL << SentenceCut::End::Pause << 0LL;
        QTest::newRow("speech without a pause: 30 s")
            << QList<Stretch>{{false, 1000}, {true, 40000}} << noEnd
            << 31000LL << SentenceCut::End::Bound << 10000LL;
        QTest::newRow("silence: 30 s")
            << QList<Stretch>{{false, 100000}} << noEnd << 31250LL << SentenceCut::End::Bound << 0LL;
        // clang-format on
    }
    void endsALongOrOpenSentenceWhereItsSpeechPauses() {
        QFETCH(QList<Stretch>, recording);
        QFETCH(std::optional<qint64>, endMs);
        QFETCH(qint64, endSample);
        QFETCH(SentenceCut::End, end);
        QFETCH(qint64, soundAfterMs);
        const std::vector<qint16> samples = recordingOf(recording);
        MemoryRecording reader(samples);
        SentenceCutter cutter(reader);
        const SentenceCut cut = cutter.cut(1000, endMs);
        const std::vector<qint16> expected(samples.begin() + 850, samples.begin() + endSample);
        QCOMPARE(std::vector<qint16>(cut.samples.begin(), cut.samples.end()), expected);
        QCOMPARE(cut.end, end);
        QCOMPARE(cutter.soundAfterMs(), soundAfterMs);
    }

    // A sentence split in two pieces of its text is split in its recording at the quietest point within a
    // second of the first piece's share: in a pause there, never in one farther away.
    void splitsTheSpeechOfASplitSentenceAtAPause_data() {
        QTest::addColumn<QList<Stretch>>("recording");
        QTest::addColumn<qint64>("earliest");
        QTest::addColumn<qint64>("latest");
        // clang-format off
        QTest::newRow("a pause near the share") << QList<Stretch>{{true, 1800}, {false, 100}, {true, 2100}} << 1800LL << 1900LL;
        QTest::newRow("a pause too far") << QList<Stretch>{{true, 500}, {false, 100}, {true, 3400}} << 1000LL << 3000LL;
        // clang-format on
    }
    void splitsTheSpeechOfASplitSentenceAtAPause() {
        QFETCH(QList<Stretch>, recording);
        QFETCH(qint64, earliest);
        QFETCH(qint64, latest);
        const std::vector<qint16> samples = recordingOf(recording);
        const QList<std::span<const qint16>> pieces = splitSpeech(samples, {50, 50}, rate);
        QCOMPARE(pieces.size(), 2);
        const qint64 cut = qint64(pieces[0].size());
        QVERIFY2(cut >= earliest && cut <= latest, qPrintable(QString::number(cut)));
        QCOMPARE(pieces[1].data(), samples.data() + cut);
        QCOMPARE(pieces[0].size() + pieces[1].size(), samples.size());
    }

    void passesOverWhatNoSentenceNeeds() {
        const std::vector<qint16> samples = recordingOf({{true, 3000}, {true, 1000}, {true, 3000}});
        MemoryRecording reader(samples);
        SentenceCutter cutter(reader);
        QCOMPARE(cutter.cut(1000, 1500).samples.size(), 500u);
        const std::span<const qint16> later = cutter.cut(3000, 4000).samples;
        QCOMPARE(std::vector<qint16>(later.begin(), later.end()),
                 std::vector<qint16>(samples.begin() + 3000, samples.begin() + 4000));
        QVERIFY(cutter.cut(7000, 8000).samples.empty());
    }
};

QTEST_APPLESS_MAIN(TestSentenceCutter)
#include "test_sentence_cutter.moc"
