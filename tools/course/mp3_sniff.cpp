#include "mp3_sniff.h"

namespace {

quint8 byteAt(const QByteArray& bytes, qsizetype index) {
    return quint8(bytes.at(index));
}

// Where the audio starts: after every ID3v2 tag (10-byte header, a 28-bit size in 7-bit bytes, an
// optional 10-byte footer). Answers -1 for a tag with an impossible size field.
qsizetype afterId3Tags(const QByteArray& bytes) {
    qsizetype start = 0;
    while (bytes.size() - start >= 10 && bytes.mid(start, 3) == "ID3") {
        qsizetype size = 0;
        for (int i = 6; i < 10; ++i) {
            if (byteAt(bytes, start + i) & 0x80)
                return -1;
            size = size << 7 | byteAt(bytes, start + i);
        }
        const bool hasFooter = byteAt(bytes, start + 5) & 0x10;
        start += 10 + size + (hasFooter ? 10 : 0);
    }
    return start;
}

bool isLayer3FrameHeader(const QByteArray& bytes, qsizetype at) {
    if (at < 0 || bytes.size() - at < 4)
        return false;
    const quint8 second = byteAt(bytes, at + 1);
    const quint8 third = byteAt(bytes, at + 2);
    const bool sync = byteAt(bytes, at) == 0xFF && (second & 0xE0) == 0xE0;
    const bool knownVersion = (second & 0x18) != 0x08;
    const bool layer3 = (second & 0x06) == 0x02;
    const bool knownBitrate = (third & 0xF0) != 0xF0;
    const bool knownSampleRate = (third & 0x0C) != 0x0C;
    return sync && knownVersion && layer3 && knownBitrate && knownSampleRate;
}

} // namespace

bool looksLikeMp3(const QByteArray& bytes) {
    return isLayer3FrameHeader(bytes, afterId3Tags(bytes));
}
