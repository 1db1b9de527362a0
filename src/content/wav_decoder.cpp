/*
 * Decodes a whole sound file through libsndfile into interleaved 16-bit PCM, after checking that
 * its rate, channels and length can be played.
 */
#include "content/wav_decoder.h"

#include <QFile>
#include <memory>
#include <sndfile.h>

DecodedAudio decodeWavFile(const QString& path) {
    SF_INFO info{};
    // The deleter closes the file on every return. A failed open leaves the pointer null.
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> file(
        sf_open(QFile::encodeName(path).constData(), SFM_READ, &info), &sf_close);
    if (!file || !isPlayableFormat(info.samplerate, info.channels, info.frames))
        return {};

    DecodedAudio audio;
    audio.sampleRate = info.samplerate;
    audio.channelCount = info.channels;
    // Two bytes per sample per channel: 1000 stereo frames take 4000 bytes.
    audio.pcm.resize(static_cast<qsizetype>(info.frames) * 2 * info.channels);
    const sf_count_t read =
        sf_readf_short(file.get(), reinterpret_cast<short*>(audio.pcm.data()), info.frames);
    // Cuts the buffer to the frames actually read.
    audio.pcm.truncate(static_cast<qsizetype>(read) * 2 * info.channels);
    return audio;
}
