#include "audio/audio_media_player.h"

#include "audio/audio_microphone.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <new>

// The sound system lists no output at all when no sound server answers.
bool AudioMediaPlayerFactory::soundOutputAvailable() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

std::unique_ptr<Microphone> AudioMediaPlayerFactory::createMicrophone() {
    return std::make_unique<AudioMicrophone>();
}

void AudioMediaPlayer::SinkRetirer::operator()(QAudioSink* sink) const {
    sink->stop();
    sink->deleteLater();
}

AudioMediaPlayer::AudioMediaPlayer() = default;

AudioMediaPlayer::~AudioMediaPlayer() {
    close();
}

bool AudioMediaPlayer::isPlaying() const {
    if (!sink)
        return false;
    // Idle before the end only means that the sound system ran short for a moment.
    const QAudio::State state = sink->state();
    return state == QAudio::ActiveState || (state == QAudio::IdleState && !samples.atEnd());
}

void AudioMediaPlayer::open() {
    close();
    try {
        audio = decodeAudioFile(file);
    } catch (const std::bad_alloc&) {
        // A file claiming an absurd length stays silent like any other broken file.
        audio = {};
    }
    samples.setBuffer(&audio.pcm);
}

// Always from the start of the recording.
void AudioMediaPlayer::play() {
    stop();
    // No output at all (no sound server): silence, without asking the sound system for a stream.
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (audio.isEmpty() || output.isNull() || !samples.open(QIODevice::ReadOnly))
        return;
    QAudioFormat format;
    format.setSampleRate(audio.sampleRate);
    format.setChannelCount(audio.channelCount);
    format.setSampleFormat(QAudioFormat::Int16);
    sink.reset(new QAudioSink(output, format));
    // The samples are handed over from the user-interface thread, so the sound system is asked to hold a
    // second's worth (PulseAudio keeps about half of it ahead): the sound goes on while that thread is busy.
    sink->setBufferSize(format.bytesForDuration(1000000));
    sink->start(&samples);
    // A stream the sound server refuses fails in start() without emitting anything, so ask at once.
    if (sink->error() != QAudio::NoError)
        stop();
}

void AudioMediaPlayer::stop() {
    sink.reset();
    samples.close();
}

void AudioMediaPlayer::close() {
    stop();
    samples.setBuffer(nullptr);
    audio = {};
}
