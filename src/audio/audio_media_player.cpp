#include "audio/audio_media_player.h"

#include "audio/audio_microphone.h"

#include <algorithm>
#include <new>

namespace {
// What the server is asked to hold ahead of the speaker.
constexpr pa_usec_t heldAheadUs = 500 * PA_USEC_PER_MSEC;
} // namespace

// Asked anew each time: a server that went away may have come back.
bool AudioMediaPlayerFactory::soundOutputAvailable() {
    const std::unique_ptr<PulseConnection> connection = PulseConnection::open();
    if (!connection)
        return false;
    PulseConnection::Lock lock(*connection);
    struct Answer {
        PulseConnection* connection;
        bool answered = false;
        bool hasOutput = false;
    } answer{connection.get(), false, false};
    pa_operation* asking = pa_context_get_server_info(
        connection->context(),
        [](pa_context*, const pa_server_info* info, void* data) {
            auto* given = static_cast<Answer*>(data);
            given->hasOutput = info && info->default_sink_name && *info->default_sink_name;
            given->answered = true;
            given->connection->wake();
        },
        &answer);
    if (!asking)
        return false;
    const bool answered = connection->waitUntil([&answer] { return answer.answered; });
    // A callback that comes after the wait gave up must find nothing to write to.
    pa_operation_cancel(asking);
    pa_operation_unref(asking);
    return answered && answer.hasOutput;
}

std::unique_ptr<Microphone> AudioMediaPlayerFactory::createMicrophone() {
    return std::make_unique<AudioMicrophone>();
}

AudioMediaPlayer::AudioMediaPlayer() = default;

AudioMediaPlayer::~AudioMediaPlayer() {
    close();
}

bool AudioMediaPlayer::isPlaying() const {
    return stream && !streamFailed && handedOver < audio.pcm.size();
}

void AudioMediaPlayer::open() {
    close();
    try {
        audio = decodeAudioFile(file);
    } catch (const std::bad_alloc&) {
        // A file claiming an absurd length stays silent like any other broken file.
        audio = {};
    }
}

// Always from the start of the recording.
void AudioMediaPlayer::play() {
    stop();
    if (audio.isEmpty())
        return;
    if (!connection || !connection->isAlive())
        connection = PulseConnection::open();
    // No sound server: silence. The next play asks again.
    if (connection && !startStream())
        stop();
}

bool AudioMediaPlayer::startStream() {
    const pa_sample_spec format{PA_SAMPLE_S16LE, uint32_t(audio.sampleRate), uint8_t(audio.channelCount)};
    if (!pa_sample_spec_valid(&format))
        return false;
    PulseConnection::Lock lock(*connection);
    stream = pa_stream_new(connection->context(), "Lexorin", &format, nullptr);
    if (!stream)
        return false;
    handedOver = 0;
    streamFailed = false;
    pa_stream_set_state_callback(
        stream,
        [](pa_stream* playing, void* data) {
            auto* player = static_cast<AudioMediaPlayer*>(data);
            if (!PA_STREAM_IS_GOOD(pa_stream_get_state(playing)))
                player->streamFailed = true;
            player->connection->wake();
        },
        this);
    pa_stream_set_write_callback(
        stream,
        [](pa_stream*, size_t bytes, void* data) { static_cast<AudioMediaPlayer*>(data)->handOver(bytes); },
        this);
    const uint32_t ahead = uint32_t(pa_usec_to_bytes(heldAheadUs, &format));
    const pa_buffer_attr buffer{uint32_t(-1), ahead, uint32_t(-1), uint32_t(-1), uint32_t(-1)};
    if (pa_stream_connect_playback(stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
        return false;
    pa_stream* started = stream;
    return connection->waitUntil([started] { return pa_stream_get_state(started) != PA_STREAM_CREATING; }) &&
           pa_stream_get_state(started) == PA_STREAM_READY;
}

// From the connection's thread, as the server asks for more.
void AudioMediaPlayer::handOver(size_t bytes) {
    const qsizetype from = handedOver;
    const qsizetype count = std::min(qsizetype(bytes), audio.pcm.size() - from);
    if (count <= 0)
        return;
    // Copied by the server's library, since no function to free it is given.
    pa_stream_write(stream, audio.pcm.constData() + from, size_t(count), nullptr, 0, PA_SEEK_RELATIVE);
    handedOver = from + count;
}

void AudioMediaPlayer::stop() {
    if (!stream)
        return;
    {
        PulseConnection::Lock lock(*connection);
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }
    stream = nullptr;
}

void AudioMediaPlayer::close() {
    stop();
    audio = {};
}
