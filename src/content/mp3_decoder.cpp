#include "content/mp3_decoder.h"

#include <QFile>
#include <memory>
#include <mpg123.h>

namespace {
struct HandleCloser {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Mp3Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

Mp3Handle newHandle() {
    // A no-op since libmpg123 1.27, required before it.
    static const bool initialised = mpg123_init() == MPG123_OK;
    if (!initialised)
        return nullptr;
    Mp3Handle handle(mpg123_new(nullptr, nullptr));
    if (!handle)
        return nullptr;
    // Broken data must not print to the learner's terminal; gapless trims the encoder's delay and padding.
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // Whatever the file's rate and channels, the samples come out as 16-bit integers.
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    return handle;
}

// Fills pcm as far as the stream goes in the format it started with; returns the bytes decoded.
qsizetype decodeInto(mpg123_handle* handle, QByteArray& pcm) {
    qsizetype filled = 0;
    while (filled < pcm.size()) {
        size_t done = 0;
        const int result = mpg123_read(handle, reinterpret_cast<unsigned char*>(pcm.data()) + filled,
                                       static_cast<size_t>(pcm.size() - filled), &done);
        filled += static_cast<qsizetype>(done);
        if (result != MPG123_OK || done == 0)
            break;
    }
    return filled;
}
} // namespace

DecodedAudio decodeMp3File(const QString& path) {
    const Mp3Handle handle = newHandle();
    if (!handle || mpg123_open(handle.get(), QFile::encodeName(path).constData()) != MPG123_OK)
        return {};
    // Without a scan the length is only an estimate from the first frame.
    if (mpg123_scan(handle.get()) != MPG123_OK)
        return {};
    const off_t frames = mpg123_length(handle.get());
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK ||
        !isPlayableFormat(rate, channels, frames))
        return {};

    DecodedAudio audio;
    audio.sampleRate = static_cast<int>(rate);
    audio.channelCount = channels;
    const qsizetype frameBytes = 2 * channels;
    audio.pcm.resize(static_cast<qsizetype>(frames) * frameBytes);
    const qsizetype decoded = decodeInto(handle.get(), audio.pcm);
    audio.pcm.truncate(decoded - decoded % frameBytes);
    return audio;
}
