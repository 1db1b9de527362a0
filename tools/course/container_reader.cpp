/*
 * Decodes a file's best audio stream with FFmpeg into mono 16-bit samples at the decoder's rate.
 * open sets up the demuxer, decoder and resampler in turn and gives up at the first failure. read
 * hands out samples from pending and refills it through decodeMore. decodeMore pulls frames from
 * the decoder, feeds it packets of the chosen stream when it asks for more, and after the end
 * drains the resampler. The destructor frees whatever open allocated.
 */
#include "container_reader.h"

#include "course_messages.h"

#include <QFile>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace {

class ContainerReader : public RecordingReader {
public:
    ~ContainerReader() override {
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
    }

    bool open(const QString& path) {
        // Silences FFmpeg's logging for the whole process, so a failure surfaces only as the
        // message openContainerRecording returns.
        av_log_set_level(AV_LOG_QUIET);
        if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0 ||
            avformat_find_stream_info(format, nullptr) < 0)
            return false;
        const AVCodec* codec = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (stream < 0 || !codec)
            return false;
        decoder = avcodec_alloc_context3(codec);
        const AVStream* audio = format->streams[stream];
        if (!decoder || avcodec_parameters_to_context(decoder, audio->codecpar) < 0 ||
            avcodec_open2(decoder, codec, nullptr) < 0 || decoder->sample_rate <= 0)
            return false;
        // Input and output rates are equal, so the resampler only converts the format and mixes
        // down to mono, and sample positions keep the source's timing.
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        if (swr_alloc_set_opts2(&resampler, &mono, AV_SAMPLE_FMT_S16, decoder->sample_rate,
                                &decoder->ch_layout, decoder->sample_fmt, decoder->sample_rate, 0,
                                nullptr) < 0 ||
            swr_init(resampler) < 0)
            return false;
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        samples = statedLength(*audio);
        // A stream whose container states no length is refused, because samples would be 0.
        return packet && frame && samples > 0;
    }

    int sampleRate() const override { return decoder->sample_rate; }
    // The length the container states: containers keep no exact count, so a read may end a little
    // before or after it.
    qint64 sampleCount() const override { return samples; }

    qsizetype read(qint16* buffer, qsizetype size) override {
        qsizetype filled = 0;
        while (filled < size) {
            // Leftovers of the last frame go out first. Asking 1000 with 300 pending copies 300,
            // then decodes more for the other 700.
            if (next < qsizetype(pending.size())) {
                const qsizetype count = std::min(size - filled, qsizetype(pending.size()) - next);
                std::copy_n(pending.begin() + next, count, buffer + filled);
                next += count;
                filled += count;
            } else if (!decodeMore()) {
                break;
            }
        }
        // Returns fewer than size only once decoding has ended or failed; 0 means nothing more
        // comes.
        return filled;
    }

private:
    qint64 statedLength(const AVStream& audio) const {
        const int rate = decoder->sample_rate;
        // The stream duration is rescaled from its time base to samples: 90000 ticks at 1/1000 and
        // 44100 Hz give 3969000. Otherwise the file's duration, in AV_TIME_BASE units, is used.
        if (audio.duration > 0)
            return av_rescale_q(audio.duration, audio.time_base, AVRational{1, rate});
        if (format->duration > 0)
            return av_rescale(format->duration, rate, AV_TIME_BASE);
        return 0;
    }

    // The next decoded frame's samples into `pending`; false at the end or on an error.
    bool decodeMore() {
        pending.clear();
        next = 0;
        // EAGAIN means the decoder wants another packet. EOF sets ended, after which only the
        // resampler's buffered tail remains.
        while (!ended) {
            const int received = avcodec_receive_frame(decoder, frame);
            if (received == 0)
                return convertFrame();
            if (received == AVERROR_EOF) {
                ended = true;
                break;
            }
            if (received != AVERROR(EAGAIN))
                return false;
            if (!sendPacket())
                return false;
        }
        // Once ended, each call only drains the resampler, and returns false when it holds nothing
        // more.
        return flushResampler();
    }

    bool sendPacket() {
        while (true) {
            const int read = av_read_frame(format, packet);
            if (read < 0) // the end, or a file cut short: drain what the decoder holds
                return avcodec_send_packet(decoder, nullptr) >= 0;
            // Packets of other streams are released and skipped; the loop returns after sending
            // one packet of the chosen stream.
            const bool ours = packet->stream_index == stream;
            // A damaged packet is passed over, as a player would.
            if (ours)
                avcodec_send_packet(decoder, packet);
            av_packet_unref(packet);
            if (ours)
                return true;
        }
    }

    bool convertFrame() {
        // Room for this frame's output plus any samples the resampler still holds.
        const int room = swr_get_out_samples(resampler, frame->nb_samples);
        pending.resize(size_t(std::max(room, 0)));
        auto* out = reinterpret_cast<uint8_t*>(pending.data());
        const int converted = swr_convert(
            resampler, &out, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
        // The frame is released before the next receive reuses it.
        av_frame_unref(frame);
        pending.resize(size_t(std::max(converted, 0)));
        return true;
    }

    bool flushResampler() {
        const int room = swr_get_out_samples(resampler, 0);
        if (room <= 0)
            return false;
        pending.resize(size_t(room));
        auto* out = reinterpret_cast<uint8_t*>(pending.data());
        const int converted = swr_convert(resampler, &out, room, nullptr, 0);
        pending.resize(size_t(std::max(converted, 0)));
        return converted > 0;
    }

    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    qint64 samples = 0;
    bool ended = false;
    std::vector<qint16> pending; // converted samples not handed out yet, from `next` on
    qsizetype next = 0;
};

} // namespace

std::unique_ptr<RecordingReader> openContainerRecording(const QString& path, QString* error) {
    auto reader = std::make_unique<ContainerReader>();
    if (reader->open(path))
        return reader;
    *error = CourseMessages::tr("not a readable recording (no audio track that can be decoded)");
    return nullptr;
}
