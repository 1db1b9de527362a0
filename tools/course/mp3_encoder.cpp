#include "mp3_encoder.h"

#include <algorithm>
#include <lame/lame.h>
#include <memory>
#include <mutex>

namespace {

struct EncoderDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Encoder = std::unique_ptr<lame_global_flags, EncoderDeleter>;

// LAME fills tables shared by all its encoders while setting one up, without a lock of its own: encoders
// made on several threads at once are made one at a time. Encoding itself touches only the encoder's state.
std::mutex encoderMaking;

Encoder newEncoder(int sampleRate) {
    const std::lock_guard making(encoderMaking);
    Encoder encoder(lame_init());
    if (!encoder)
        return nullptr;
    lame_set_num_channels(encoder.get(), 1);
    lame_set_mode(encoder.get(), MONO);
    lame_set_in_samplerate(encoder.get(), sampleRate);
    lame_set_brate(encoder.get(), 64);
    // The quality most speech needs, at a fraction of the default's time.
    lame_set_quality(encoder.get(), 7);
    lame_set_bWriteVbrTag(encoder.get(), 1);
    if (lame_init_params(encoder.get()) < 0)
        return nullptr;
    return encoder;
}

} // namespace

QByteArray encodeMonoMp3(const qint16* samples, qsizetype count, int sampleRate) {
    const Encoder encoder = newEncoder(sampleRate);
    if (!encoder)
        return {};
    // The size LAME's documentation asks for, plus room for the flush.
    QByteArray mp3(qsizetype(1.25 * double(count)) + 7200 + 16384, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(mp3.data());
    const int encoded = lame_encode_buffer(encoder.get(), samples, nullptr, int(count), out, int(mp3.size()));
    if (encoded < 0)
        return {};
    const int flushed = lame_encode_flush(encoder.get(), out + encoded, int(mp3.size()) - encoded);
    if (flushed < 0)
        return {};
    mp3.truncate(encoded + flushed);
    // The first frame was written as a placeholder; the tag with the real counts replaces it.
    unsigned char tag[2880];
    const size_t tagSize = lame_get_lametag_frame(encoder.get(), tag, sizeof tag);
    if (tagSize == 0 || tagSize > size_t(mp3.size()))
        return {};
    std::copy(tag, tag + tagSize, out);
    // A course holds a thousand of these: none may keep the room reserved for the worst case.
    mp3.squeeze();
    return mp3;
}

std::future<QByteArray> encodeMonoMp3Aside(std::vector<qint16> samples, int sampleRate) {
    return std::async(std::launch::async, [samples = std::move(samples), sampleRate] {
        return encodeMonoMp3(samples.data(), qsizetype(samples.size()), sampleRate);
    });
}
