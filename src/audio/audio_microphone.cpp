#include "audio/audio_microphone.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int collectIntervalMs = 20;

double peakLevel(const std::vector<qint16>& samples) {
    int peak = 0;
    for (const qint16 sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    return std::min(1.0, peak / 32767.0);
}

// The server's default input when it is a microphone: a sink's monitor hears what is played, not the
// learner. Empty when there is none.
std::string defaultMicrophone(PulseConnection& connection) {
    struct Answer {
        PulseConnection* connection;
        bool answered = false;
        std::string name;
    } answer{&connection, false, {}};
    pa_operation* asking = pa_context_get_source_info_by_name(
        connection.context(), "@DEFAULT_SOURCE@",
        [](pa_context*, const pa_source_info* info, int last, void* data) {
            auto* given = static_cast<Answer*>(data);
            if (info && info->monitor_of_sink == PA_INVALID_INDEX)
                given->name = info->name;
            if (last != 0)
                given->answered = true;
            given->connection->wake();
        },
        &answer);
    if (!asking)
        return {};
    const bool answered = connection.waitUntil([&answer] { return answer.answered; });
    pa_operation_cancel(asking);
    pa_operation_unref(asking);
    return answered ? answer.name : std::string();
}

} // namespace

AudioMicrophone::AudioMicrophone() {
    collectTimer.setInterval(collectIntervalMs);
    connect(&collectTimer, &QTimer::timeout, this, &AudioMicrophone::look);
}

AudioMicrophone::~AudioMicrophone() {
    stop();
}

// A new connection each time: the server may have restarted since the last.
bool AudioMicrophone::start() {
    stop();
    connection = PulseConnection::open();
    if (!connection || !startStream()) {
        stop();
        return false;
    }
    collectTimer.start();
    return true;
}

bool AudioMicrophone::startStream() {
    PulseConnection::Lock lock(*connection);
    const std::string source = defaultMicrophone(*connection);
    if (source.empty())
        return false;
    const pa_sample_spec format{PA_SAMPLE_S16LE, uint32_t(sampleRate), 1};
    stream = pa_stream_new(connection->context(), "Lexorin", &format, nullptr);
    if (!stream)
        return false;
    streamFailed = false;
    sinceStart.start();
    pa_stream_set_state_callback(
        stream,
        [](pa_stream* recording, void* data) {
            auto* microphone = static_cast<AudioMicrophone*>(data);
            if (!PA_STREAM_IS_GOOD(pa_stream_get_state(recording)))
                microphone->streamFailed = true;
            microphone->connection->wake();
        },
        this);
    pa_stream_set_read_callback(
        stream,
        [](pa_stream* recording, size_t, void* data) {
            static_cast<AudioMicrophone*>(data)->arrive(recording);
        },
        this);
    // Small fragments, so that samples come as they are heard; bound to this microphone, so that unplugging
    // it ends the stream instead of moving it to whatever input is left.
    const pa_buffer_attr buffer{uint32_t(-1), uint32_t(-1), uint32_t(-1), uint32_t(-1),
                                uint32_t(pa_usec_to_bytes(collectIntervalMs * PA_USEC_PER_MSEC, &format))};
    if (pa_stream_connect_record(stream, source.c_str(), &buffer,
                                 pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE)) < 0)
        return false;
    pa_stream* started = stream;
    return connection->waitUntil([started] { return pa_stream_get_state(started) != PA_STREAM_CREATING; }) &&
           pa_stream_get_state(started) == PA_STREAM_READY;
}

// From the connection's thread: the samples are placed on the stream's own clock, and the time they came
// tells how late the stream hears.
void AudioMicrophone::arrive(pa_stream* recording) {
    const void* data = nullptr;
    size_t bytes = 0;
    while (pa_stream_peek(recording, &data, &bytes) == 0 && bytes > 0) {
        const size_t count = bytes / sizeof(qint16);
        std::lock_guard guard(arrivals.lock);
        // A hole (samples the server lost) keeps its place on the clock as silence.
        if (data) {
            const auto* samples = static_cast<const qint16*>(data);
            arrivals.samples.insert(arrivals.samples.end(), samples, samples + count);
        } else {
            arrivals.samples.insert(arrivals.samples.end(), count, 0);
        }
        arrivals.count += qint64(count);
        const qint64 behind = sinceStart.elapsed() * sampleRate / 1000 - arrivals.count;
        arrivals.startOffset = std::min(arrivals.startOffset.value_or(behind), behind);
        pa_stream_drop(recording);
    }
}

void AudioMicrophone::stop() {
    collectTimer.stop();
    if (stream) {
        PulseConnection::Lock lock(*connection);
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }
    connection.reset();
    heard.clear();
    delivered = 0;
    std::lock_guard guard(arrivals.lock);
    arrivals.samples.clear();
    arrivals.count = 0;
    arrivals.startOffset.reset();
}

bool AudioMicrophone::isRecording() const {
    return stream != nullptr;
}

std::vector<qint16> AudioMicrophone::takeSamples() {
    collect();
    std::vector<qint16> samples(heard.begin(), heard.end());
    heard.clear();
    return samples;
}

void AudioMicrophone::look() {
    if (streamFailed)
        endQuietly();
    else
        collect();
}

void AudioMicrophone::collect() {
    if (!stream)
        return;
    std::vector<qint16> samples;
    {
        std::lock_guard guard(arrivals.lock);
        samples.swap(arrivals.samples);
    }
    if (samples.empty())
        return;
    delivered += qint64(samples.size());
    keep(samples);
    Q_EMIT levelChanged(peakLevel(samples));
}

qint64 AudioMicrophone::presentPosition() const {
    if (!stream)
        return 0;
    std::optional<qint64> offset;
    {
        std::lock_guard guard(arrivals.lock);
        offset = arrivals.startOffset;
    }
    return std::max(delivered, sinceStart.elapsed() * sampleRate / 1000 - offset.value_or(0));
}

void AudioMicrophone::keep(const std::vector<qint16>& samples) {
    heard.insert(heard.end(), samples.begin(), samples.end());
    if (qsizetype(heard.size()) > keptSamples)
        heard.erase(heard.begin(), heard.begin() + (qsizetype(heard.size()) - keptSamples));
}

// A microphone unplugged or a server gone ends the stream; the recording ends quietly.
void AudioMicrophone::endQuietly() {
    stop();
    Q_EMIT ended();
}
