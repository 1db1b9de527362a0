// The keystroke sound the build puts beside the program: a short, clean click the typing screen can play.
#include <QTest>
#include <cmath>
#include <sndfile.h>
#include <vector>

namespace {

// The file's header as libsndfile fills it in, and its interleaved 16-bit samples.
struct Sound {
    SF_INFO info{};
    std::vector<short> samples;
};

// Sizes the buffer to frames times channels, then shrinks it to the count sf_read_short actually
// returned, so a short read leaves no zero padding. If the file cannot be opened, the samples stay
// empty, which both tests report as unreadable.
Sound readKeySound() {
    Sound sound;
    SNDFILE* file = sf_open(LEXORIN_KEY_SOUND_PATH, SFM_READ, &sound.info);
    if (file == nullptr)
        return sound;
    sound.samples.resize(std::size_t(sound.info.frames * sound.info.channels));
    sound.samples.resize(
        std::size_t(sf_read_short(file, sound.samples.data(), sf_count_t(sound.samples.size()))));
    sf_close(file);
    return sound;
}

// Squares are summed in double, so 441 full-scale samples cannot overflow. The count must not be
// zero, or the division gives a NaN.
double rootMeanSquare(const short* first, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        sum += double(first[i]) * first[i];
    return std::sqrt(sum / double(count));
}

} // namespace

class TestKeySound : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isAShortMono16BitWav() {
        const Sound sound = readKeySound();
        QVERIFY2(!sound.samples.empty(), "cannot read " LEXORIN_KEY_SOUND_PATH);
        // The whole format word is compared, so both container and sample type must match.
        QCOMPARE(sound.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        QCOMPARE(sound.info.channels, 1);
        QCOMPARE(sound.info.samplerate, 44100);
        // With one channel, the samples read must equal the header's frames; fewer means the read
        // stopped early.
        QCOMPARE(qsizetype(sound.samples.size()), qsizetype(sound.info.frames));
        // For example, 1764 frames at 44100 Hz give 1000 × 1764 / 44100 = 40 ms, and the 30–60 ms
        // range allows 1323 to 2646 frames.
        const double milliseconds = 1000.0 * double(sound.info.frames) / sound.info.samplerate;
        QVERIFY2(milliseconds >= 30.0 && milliseconds <= 60.0, qPrintable(QString::number(milliseconds)));
    }

    // Loud enough to hear beside speech without clipping, sharp at the start, and free of a pop at either
    // end.
    void isAClickThatFadesOut() {
        const Sound sound = readKeySound();
        // More than 882 samples, which is two windows, keeps the start and end windows apart and
        // the end pointer inside the vector.
        QVERIFY2(sound.samples.size() > 882, "cannot read " LEXORIN_KEY_SOUND_PATH);
        int peak = 0;
        for (short sample : sound.samples)
            peak = std::max(peak, std::abs(int(sample)));
        QVERIFY2(peak >= 8231 && peak <= 29204, qPrintable(QString::number(peak))); // -12 to -1 dBFS

        // 441 samples are 10 ms at the 44100 Hz the first test requires.
        const std::size_t tenMilliseconds = 441;
        const double start = rootMeanSquare(sound.samples.data(), tenMilliseconds);
        const double end =
            rootMeanSquare(sound.samples.data() + sound.samples.size() - tenMilliseconds, tenMilliseconds);
        QVERIFY2(start > 10.0 * end, qPrintable(QStringLiteral("%1 vs %2").arg(start).arg(end)));
        // First and last samples near zero, so playback neither starts nor stops with a jump.
        QVERIFY(std::abs(sound.samples.front()) < 328);
        QVERIFY(std::abs(sound.samples.back()) < 328);
    }
};

QTEST_GUILESS_MAIN(TestKeySound)
#include "test_key_sound.moc"
