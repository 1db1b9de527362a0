/*
 * Opens a recording as a RecordingReader after checking that the path is an existing regular file.
 * A file that isMp3 flags goes to mpg123 with no other attempt; anything else tries libsndfile,
 * then openContainerRecording. Either way each reader hands out mono 16-bit samples in order
 * through read(): mpg123 mixes the channels itself, while SoundFileReader averages them. A reader
 * stating zero samples is refused, and error is written only when nothing is returned.
 */
#include "recording_reader.h"

#include "container_reader.h"
#include "course_messages.h"

#include <QFile>
#include <QFileInfo>
#include <mpg123.h>
#include <sndfile.h>
#include <vector>

namespace {

// open is called once before any other member; the destructor closes and deletes the handle open
// made.
class Mp3Reader : public RecordingReader {
public:
    ~Mp3Reader() override {
        mpg123_close(handle);
        mpg123_delete(handle);
    }

    bool open(const QString& path) {
        handle = mpg123_new(nullptr, nullptr);
        if (!handle)
            return false;
        // Gapless trims the encoder's delay and padding; both channels of a stereo file are mixed.
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_MONO_MIX, 0);
        // Clearing every format and then allowing mono signed 16-bit at each rate mpg123 offers
        // fixes the output layout to qint16 samples while keeping the file's own rate.
        mpg123_format_none(handle);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i)
            mpg123_format(handle, rates[i], MPG123_MONO, MPG123_ENC_SIGNED_16);
        int channels = 0;
        int encoding = 0;
        // The scan makes the length exact instead of an estimate from the first frame.
        if (mpg123_open(handle, QFile::encodeName(path).constData()) != MPG123_OK ||
            mpg123_scan(handle) != MPG123_OK ||
            mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK)
            return false;
        // mpg123_length answers a negative value on failure, which the check below turns into a
        // refusal.
        samples = mpg123_length(handle);
        return samples >= 0 && rate > 0;
    }

    int sampleRate() const override { return int(rate); }
    qint64 sampleCount() const override { return samples; }

    qsizetype read(qint16* buffer, qsizetype size) override {
        size_t done = 0;
        const int result =
            mpg123_read(handle, reinterpret_cast<unsigned char*>(buffer), size_t(size) * 2, &done);
        // Sizes are in samples, mpg123 counts bytes: 16384 samples ask for 32768 bytes and done /
        // 2 turns them back. MPG123_DONE still hands over its last samples; any other result
        // answers 0, which ends reading.
        return result == MPG123_OK || result == MPG123_DONE ? qsizetype(done / 2) : 0;
    }

private:
    mpg123_handle* handle = nullptr;
    long rate = 0;
    qint64 samples = 0;
};

class SoundFileReader : public RecordingReader {
public:
    ~SoundFileReader() override {
        if (file)
            sf_close(file);
    }

    bool open(const QString& path) {
        file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        // Only a file with a known, non-negative frame count, at least one channel and a positive
        // rate is accepted.
        return file && info.frames >= 0 && info.channels > 0 && info.samplerate > 0;
    }

    int sampleRate() const override { return info.samplerate; }
    int channelCount() const override { return info.channels; }
    qint64 sampleCount() const override { return info.frames; }

    qsizetype read(qint16* buffer, qsizetype size) override {
        // The interleaved scratch buffer holds size frames of every channel and is reused across
        // calls: 16384 frames of stereo take 32768 shorts.
        frames.resize(size_t(size) * size_t(info.channels));
        const sf_count_t done = sf_readf_short(file, frames.data(), size);
        for (sf_count_t frame = 0; frame < done; ++frame) {
            int sum = 0;
            for (int channel = 0; channel < info.channels; ++channel)
                sum += frames[size_t(frame * info.channels + channel)];
            // The mean of the channels, rounded toward zero: 1000 and 3001 give 2000, and 1000 and
            // -1001 give 0.
            buffer[frame] = qint16(sum / info.channels);
        }
        return qsizetype(done);
    }

private:
    SNDFILE* file = nullptr;
    SF_INFO info{};
    std::vector<short> frames;
};

// An ID3 tag or an MPEG frame sync at the start, or the name says so.
bool isMp3(const QString& path) {
    // Only the first three bytes are read; a file that cannot be opened gives an empty head, so
    // only its suffix decides.
    QFile file(path);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(3) : QByteArray();
    const bool frameSync = head.size() >= 2 && quint8(head[0]) == 0xFF && (quint8(head[1]) & 0xE0) == 0xE0;
    return frameSync || head.startsWith("ID3") ||
           QFileInfo(path).suffix().compare(u"mp3", Qt::CaseInsensitive) == 0;
}

} // namespace

std::unique_ptr<RecordingReader> openRecording(const QString& path, QString* error) {
    const QFileInfo file(path);
    if (!file.exists()) {
        *error = CourseMessages::tr("no such file");
        return nullptr;
    }
    if (file.isDir()) {
        *error = CourseMessages::tr("a folder, not a recording");
        return nullptr;
    }
    if (!file.isFile()) {
        *error = CourseMessages::tr("not a regular file (a device or a pipe), not a recording");
        return nullptr;
    }
    std::unique_ptr<RecordingReader> reader;
    // A file taken for MP3 that mpg123 cannot open is refused here, without trying libsndfile or
    // FFmpeg.
    if (isMp3(path)) {
        auto mp3 = std::make_unique<Mp3Reader>();
        if (!mp3->open(path)) {
            *error = CourseMessages::tr("not a readable MP3 recording");
            return nullptr;
        }
        reader = std::move(mp3);
    } else if (auto soundFile = std::make_unique<SoundFileReader>(); soundFile->open(path)) {
        reader = std::move(soundFile);
    } else {
        // Containers libsndfile does not know (M4A, MP4, WebM, MKV, …) go to FFmpeg.
        QString containerError;
        // The container reader's own reason is not passed on; the message below lists the formats
        // tried instead.
        reader = openContainerRecording(path, &containerError);
        if (!reader) {
            *error =
                CourseMessages::tr("not a readable recording (MP3, WAV, FLAC, Ogg, M4A, MP4, WebM, MKV or "
                                   "another audio or video file)");
            return nullptr;
        }
    }
    // For container readers this is the length the container states, so a recording that decodes
    // to nothing but states a length passes.
    if (reader->sampleCount() == 0) {
        *error = CourseMessages::tr("the recording holds no sound");
        return nullptr;
    }
    return reader;
}
