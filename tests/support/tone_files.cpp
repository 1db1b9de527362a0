/*
 * Builds sound files for tests: tones and stretched recordings as 16-bit PCM WAV bytes, MP3 made
 * by running the lame encoder, and files written to disk. toneWav writes every header field
 * itself, while recordingWav hands its samples to monoWav.
 */
#include "support/tone_files.h"

#include "content/wav_file.h"

#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>
#include <vector>

QByteArray toneWav(double seconds, int sampleRate, int channels, double amplitude, double frequency) {
    // One second at 44100 Hz gives 44100 frames; stereo then needs 44100 × 2 × 2 = 176400 data
    // bytes.
    const auto frames = static_cast<quint32>(std::lround(seconds * sampleRate));
    const quint32 dataBytes = frames * channels * 2;
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after this field: the remaining 36 header bytes plus the
    // data.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(channels) << quint32(sampleRate)
        << quint32(sampleRate * channels * 2) << quint16(channels * 2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (quint32 frame = 0; frame < frames; ++frame) {
        const double value = amplitude * std::sin(2 * std::numbers::pi * frequency * frame / sampleRate);
        // Scaled by 32767 below, so amplitude 1 reaches full scale; each channel of a frame gets
        // the same sample.
        for (int channel = 0; channel < channels; ++channel)
            out << qint16(std::lround(value * 32767));
    }
    return wav;
}

QByteArray recordingWav(const QList<Stretch>& stretches, int sampleRate) {
    std::vector<qint16> samples;
    for (const Stretch& stretch : stretches) {
        // Integer division: 250 ms at 8000 Hz gives 2000 frames. A frequency of 0 makes every sine
        // 0, so silence, and frame restarts at 0, so each tone begins at zero phase.
        const int frames = sampleRate * stretch.milliseconds / 1000;
        for (int frame = 0; frame < frames; ++frame)
            samples.push_back(qint16(std::lround(
                16000 * std::sin(2 * std::numbers::pi * stretch.frequency * frame / sampleRate))));
    }
    return monoWav(samples, sampleRate);
}

QString lamePath() {
    return QStandardPaths::findExecutable("lame");
}

QByteArray encodeMp3(const QByteArray& wav, const QStringList& lameOptions) {
    const QString lame = lamePath();
    QTemporaryDir dir;
    const QString wavPath = dir.filePath("tone.wav");
    const QString mp3Path = dir.filePath("tone.mp3");
    if (lame.isEmpty() || !writeFile(wavPath, wav))
        return {};
    QProcess process;
    process.start(lame, QStringList{"--quiet"} << lameOptions << wavPath << mp3Path);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    QFile mp3(mp3Path);
    return mp3.open(QIODevice::ReadOnly) ? mp3.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
