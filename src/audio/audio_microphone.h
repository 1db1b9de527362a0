#pragma once

#include "audio/pulse_connection.h"
#include "content/microphone.h"

#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

// The sound server's default input, asked for 16 kHz mono (the server converts). The samples arrive on the
// connection's own thread and are taken on the user-interface thread.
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
    bool startStream();
    void arrive(pa_stream* recording);
    void look();
    void collect();
    void endQuietly();
    void keep(const std::vector<qint16>& samples);

    std::unique_ptr<PulseConnection> connection;
    pa_stream* stream = nullptr;
    // Looks at what arrived, for the meter, and notices a stream that ended.
    QTimer collectTimer;
    std::deque<qint16> heard;
    qint64 delivered = 0;
    QElapsedTimer sinceStart;

    // Shared with the connection's thread.
    struct Arrivals {
        mutable std::mutex lock;
        std::vector<qint16> samples;
        qint64 count = 0;
        // The least the stream has been behind the wall clock (in samples) when it delivered: how late it
        // began hearing. What it is behind beyond that at a given moment is sound on its way.
        std::optional<qint64> startOffset;
    } arrivals;
    // The microphone was unplugged or the server went away.
    std::atomic<bool> streamFailed = false;
};
