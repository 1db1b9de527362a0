#include "content/decoded_audio.h"

#include "content/mp3_decoder.h"
#include "content/wav_decoder.h"

#include <QFile>

namespace {
bool looksLikeWav(const QByteArray& head) {
    return head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

// An ID3v2 tag or an MPEG audio frame sync right at the start; lame writes one or the other. Only the first
// bytes are read to choose the decoder, which then judges the whole file.
bool startsLikeMp3(const QByteArray& head) {
    const auto byte = [&head](int i) { return static_cast<unsigned char>(head.at(i)); };
    return head.startsWith("ID3") || (head.size() >= 2 && byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0);
}
} // namespace

bool isPlayableFormat(qint64 sampleRate, qint64 channelCount, qint64 frames) {
    constexpr qint64 largestPcm = qint64(1) << 30;
    return sampleRate >= 4000 && sampleRate <= 192000 && channelCount >= 1 && channelCount <= 8 &&
           frames > 0 && frames <= largestPcm / (2 * channelCount);
}

qint64 DecodedAudio::lengthMs() const {
    if (isEmpty())
        return 0;
    const qint64 frames = pcm.size() / (2 * channelCount);
    return (frames * 1000 + sampleRate / 2) / sampleRate;
}

DecodedAudio decodeAudioFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(12);
    file.close();
    if (looksLikeWav(head))
        return decodeWavFile(path);
    if (startsLikeMp3(head))
        return decodeMp3File(path);
    return {};
}
