/*
 * Feeds MonoResampler one second of interleaved 16-bit audio at several rates and channel counts,
 * in blocks of growing size. It checks that the output is one second at 16 kHz, within one sample,
 * and that every sample has the mixed level. In stereo the channels hold 1000 and 3000, so the
 * average is 2000; in mono the level stays 1000. Because the input is constant, a dropped or
 * invented sample at a block boundary shows in the count.
 */
#include "content/mono_resampler.h"

#include <QTest>
#include <algorithm>

class TestMonoResampler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resamplerMixesChannelsAndChangesTheRate_data() {
        QTest::addColumn<int>("fromRate");
        QTest::addColumn<int>("channels");
        // clang-format off
        QTest::newRow("48 kHz stereo") << 48000 << 2;
        QTest::newRow("44.1 kHz mono") << 44100 << 1;
        QTest::newRow("8 kHz mono") << 8000 << 1;
        QTest::newRow("16 kHz mono") << 16000 << 1;
        // clang-format on
    }
    void resamplerMixesChannelsAndChangesTheRate() {
        QFETCH(int, fromRate);
        QFETCH(int, channels);
        // One second of a constant level, the channels apart, handed over in uneven blocks.
        std::vector<qint16> interleaved;
        for (int frame = 0; frame < fromRate; ++frame) {
            for (int channel = 0; channel < channels; ++channel)
                interleaved.push_back(qint16(channel == 0 ? 1000 : 3000));
        }
        // The 16 kHz row asks for no rate change, so samples must pass through with the same count
        // and values.
        MonoResampler resampler(fromRate, channels, 16000);
        std::vector<qint16> mono;
        std::span<const qint16> rest(interleaved);
        // Block sizes in frames run 1, 4, 13, 40, 121, and so on, so the boundaries fall at uneven
        // positions.
        for (size_t block = 1; !rest.empty(); block = block * 3 + 1) {
            // Counts samples, that is frames times channels; the last block is cut to what is
            // left.
            const size_t size = std::min(rest.size(), block * size_t(channels));
            resampler.convert(rest.first(size), mono);
            rest = rest.subspan(size);
        }
        // One sample of slack allows for rounding at the end of the second.
        QVERIFY2(qAbs(qsizetype(mono.size()) - 16000) <= 1, qPrintable(QString::number(mono.size())));
        const qint16 level = channels == 2 ? 2000 : 1000;
        QVERIFY(std::all_of(mono.begin(), mono.end(), [level](qint16 sample) { return sample == level; }));
    }
};

QTEST_GUILESS_MAIN(TestMonoResampler)
#include "test_mono_resampler.moc"
