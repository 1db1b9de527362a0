/*
 * Builds the 44-byte canonical PCM WAV header, then appends the samples, all little-endian.
 */
#include "content/wav_file.h"

#include <QDataStream>
#include <QIODevice>

QByteArray monoWav(std::span<const qint16> samples, int sampleRate) {
    const auto dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size excludes its first 8 bytes: 36 header bytes plus the data.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // fmt chunk: 16 bytes long, format 1 (PCM), one channel, byte rate two bytes a sample, block
    // align 2, 16 bits.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate) << quint32(sampleRate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (const qint16 sample : samples)
        out << sample;
    return wav;
}
