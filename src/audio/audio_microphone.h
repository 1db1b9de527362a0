#pragma once

#include "content/microphone.h"
#include "content/mono_resampler.h"

#include <QAudio>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <memory>
#include <optional>

class QAudioSource;
class QIODevice;

// The default audio input through QAudioSource, asked for 16 kHz mono; a device that cannot give that is
// read in its own format and converted.
class AudioMicrophone : public Microphone {
    Q_OBJECT
public:
    AudioMicrophone();
    ~AudioMicrophone() override;

    bool start() override;
    void stop() override;
    bool isRecording() const override;
    std::vector<qint16> takeSamples() override;
    qint64 deliveredPosition() const override { return delivered; }
    qint64 presentPosition() const override;

private:
    // As AudioMediaPlayer's sinks: stopped at once, deleted from the event loop.
    struct SourceRetirer {
        void operator()(QAudioSource* source) const;
    };

    void readStream();
    void sourceStateChanged(QAudio::State state);
    void checkDevice();
    void endQuietly();
    void keep(const std::vector<qint16>& samples);

    // An unplugged microphone's stream may just fall silent, and Qt 6.4 tells no change of the inputs: the
    // list of inputs is looked at every second instead.
    QTimer deviceCheck;
    QAudioDevice device;
    std::unique_ptr<QAudioSource, SourceRetirer> source;
    // The source's own, deleted with it or when it fails.
    QPointer<QIODevice> stream;
    std::optional<MonoResampler> resampler;
    // Bytes of a frame the stream has not given whole yet.
    QByteArray partialFrame;
    int frameBytes = 2;
    std::deque<qint16> heard;
    qint64 delivered = 0;
    QElapsedTimer sinceStart;
    // The least the stream has been behind the wall clock (in samples) when it delivered: how late it began
    // hearing. What it is behind beyond that at a given moment is sound on its way.
    std::optional<qint64> startOffset;
};
