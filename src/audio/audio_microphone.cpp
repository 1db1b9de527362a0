#include "audio/audio_microphone.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <algorithm>
#include <cstdlib>

namespace {

QAudioFormat speechFormat() {
    QAudioFormat format;
    format.setSampleRate(Microphone::sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// The device's own rate and channels, in the 16-bit samples the converter reads.
QAudioFormat formatFor(const QAudioDevice& device) {
    if (device.isFormatSupported(speechFormat()))
        return speechFormat();
    QAudioFormat format = device.preferredFormat();
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

double peakLevel(const std::vector<qint16>& samples) {
    int peak = 0;
    for (const qint16 sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    return std::min(1.0, peak / 32767.0);
}

} // namespace

void AudioMicrophone::SourceRetirer::operator()(QAudioSource* retired) const {
    retired->stop();
    retired->deleteLater();
}

AudioMicrophone::AudioMicrophone() {
    deviceCheck.setInterval(1000);
    connect(&deviceCheck, &QTimer::timeout, this, &AudioMicrophone::checkDevice);
}

AudioMicrophone::~AudioMicrophone() {
    stop();
}

bool AudioMicrophone::start() {
    stop();
    // No sound server lists no input at all.
    device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return false;
    const QAudioFormat format = formatFor(device);
    resampler.emplace(format.sampleRate(), format.channelCount(), sampleRate);
    frameBytes = 2 * format.channelCount();
    source.reset(new QAudioSource(device, format));
    stream = source->start();
    // A stream the server refuses fails in start() without a signal.
    if (!stream || source->error() != QAudio::NoError) {
        stop();
        return false;
    }
    sinceStart.start();
    connect(stream, &QIODevice::readyRead, this, &AudioMicrophone::readStream);
    connect(source.get(), &QAudioSource::stateChanged, this, &AudioMicrophone::sourceStateChanged);
    deviceCheck.start();
    return true;
}

void AudioMicrophone::stop() {
    deviceCheck.stop();
    if (source)
        source->disconnect(this);
    if (stream)
        stream->disconnect(this);
    stream = nullptr;
    source.reset();
    device = {};
    partialFrame.clear();
    heard.clear();
    delivered = 0;
    startOffset.reset();
}

bool AudioMicrophone::isRecording() const {
    return source != nullptr;
}

std::vector<qint16> AudioMicrophone::takeSamples() {
    if (stream)
        readStream();
    std::vector<qint16> samples(heard.begin(), heard.end());
    heard.clear();
    return samples;
}

void AudioMicrophone::readStream() {
    const QByteArray bytes = partialFrame + stream->readAll();
    const qsizetype whole = bytes.size() - bytes.size() % frameBytes;
    partialFrame = bytes.sliced(whole);
    if (whole == 0)
        return;
    std::vector<qint16> samples;
    resampler->convert(std::span(reinterpret_cast<const qint16*>(bytes.constData()), size_t(whole / 2)),
                       samples);
    delivered += qint64(samples.size());
    const qint64 behind = sinceStart.elapsed() * sampleRate / 1000 - delivered;
    startOffset = std::min(startOffset.value_or(behind), behind);
    keep(samples);
    Q_EMIT levelChanged(peakLevel(samples));
}

qint64 AudioMicrophone::presentPosition() const {
    if (!source)
        return 0;
    return std::max(delivered, sinceStart.elapsed() * sampleRate / 1000 - startOffset.value_or(0));
}

void AudioMicrophone::keep(const std::vector<qint16>& samples) {
    heard.insert(heard.end(), samples.begin(), samples.end());
    if (qsizetype(heard.size()) > keptSamples)
        heard.erase(heard.begin(), heard.begin() + (qsizetype(heard.size()) - keptSamples));
}

// A microphone unplugged or a server gone stops the source with an error; the recording ends quietly.
void AudioMicrophone::sourceStateChanged(QAudio::State state) {
    if (state == QAudio::StoppedState && source->error() != QAudio::NoError)
        endQuietly();
}

void AudioMicrophone::checkDevice() {
    if (source && !QMediaDevices::audioInputs().contains(device))
        endQuietly();
}

void AudioMicrophone::endQuietly() {
    stop();
    Q_EMIT ended();
}
