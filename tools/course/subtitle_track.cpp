/*
 * Reads the best subtitle stream of a media file with FFmpeg, writes each decoded text cue as
 * numbered SRT and hands that to parseSrt, so embedded tracks go through the same parser as
 * subtitle files. SubtitleTrack owns the format context, decoder and packet and frees all three in
 * its destructor, so srt() may return early at any step. The line numbers parseSrt reports are
 * about the generated SRT and are mapped back to cue numbers.
 */
#include "subtitle_track.h"

#include "course_messages.h"
#include "subtitle_parser.h"

#include <QFile>
#include <QRegularExpression>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// Zero-padded: 3723004 ms gives 01:02:03,004.
QString srtStamp(qint64 ms) {
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// FFmpeg hands text subtitles as ASS events: "ReadOrder,Layer,Style,Name,MarginL,MarginR,MarginV,Effect,
// Text", the text holding {\tags} and \N for a new line.
QString assText(const char* event) {
    // Taking from the ninth field to the end keeps commas inside the text.
    QString text = QString::fromUtf8(event).section(u',', 8);
    static const QRegularExpression tags(QStringLiteral("\\{[^}]*\\}"));
    text.remove(tags);
    // Both the hard break \N and the soft \n become a blank.
    text.replace(QStringLiteral("\\N"), QStringLiteral(" "))
        .replace(QStringLiteral("\\n"), QStringLiteral(" "));
    return text.simplified();
}

// Each cue as four lines of SRT, so that a line number tells the cue: cue k's text is line 4k - 1.
int cueOfLine(int line) {
    return (line + 1) / 4;
}

class SubtitleTrack {
public:
    ~SubtitleTrack() {
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
    }

    // The track as SRT text; empty when there is none to read.
    QString srt(const QString& path) {
        // This silences FFmpeg's logging for the whole process, not only this file.
        av_log_set_level(AV_LOG_QUIET);
        if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0 ||
            avformat_find_stream_info(format, nullptr) < 0)
            return {};
        const AVCodec* codec = nullptr;
        // The out-parameter receives the stream's decoder; a stream FFmpeg has no decoder for
        // counts as none.
        const int stream = av_find_best_stream(format, AVMEDIA_TYPE_SUBTITLE, -1, -1, &codec, 0);
        if (stream < 0 || !codec)
            return {};
        decoder = avcodec_alloc_context3(codec);
        const AVStream* track = format->streams[stream];
        packet = av_packet_alloc();
        if (!decoder || !packet || avcodec_parameters_to_context(decoder, track->codecpar) < 0 ||
            avcodec_open2(decoder, codec, nullptr) < 0)
            return {};
        QString srt;
        int cue = 0;
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream && packet->pts != AV_NOPTS_VALUE) {
                // With a time base of 1/90000, a pts of 180000 becomes 2000 ms.
                const qint64 startMs = av_rescale_q(packet->pts, track->time_base, AVRational{1, 1000});
                const qint64 endMs =
                    startMs + av_rescale_q(packet->duration, track->time_base, AVRational{1, 1000});
                // Only cues with text are numbered, and their text is one line, so every cue takes
                // exactly four lines as cueOfLine needs.
                if (const QString text = decodedText(); !text.isEmpty())
                    srt += QStringLiteral("%1\n%2 --> %3\n%4\n\n")
                               .arg(++cue)
                               .arg(srtStamp(startMs), srtStamp(endMs), text);
            }
            // Every packet read is released, skipped ones too, so the one packet can be reused.
            av_packet_unref(packet);
        }
        return srt;
    }

private:
    QString decodedText() {
        AVSubtitle subtitle{};
        int got = 0;
        if (avcodec_decode_subtitle2(decoder, &subtitle, &got, packet) < 0 || !got)
            return {};
        QStringList lines;
        for (unsigned index = 0; index < subtitle.num_rects; ++index) {
            const AVSubtitleRect* rect = subtitle.rects[index];
            // Only ASS and plain-text rectangles give text; a track of bitmaps yields no SRT.
            if (rect->type == SUBTITLE_ASS && rect->ass)
                lines.append(assText(rect->ass));
            else if (rect->type == SUBTITLE_TEXT && rect->text)
                lines.append(QString::fromUtf8(rect->text).simplified());
        }
        avsubtitle_free(&subtitle);
        return lines.join(u' ').trimmed();
    }

    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = nullptr;
};

} // namespace

std::optional<TimedSentences> readSubtitleTrack(const QString& path, QString* error) {
    // The temporary track is destroyed at the end of this statement, closing the file.
    const QString srt = SubtitleTrack().srt(path);
    if (srt.isEmpty()) {
        *error = CourseMessages::tr("no timing file beside it and no text subtitle track in it");
        return std::nullopt;
    }
    TimedSentences timed = parseSrt(srt);
    // Sentences, dropped lines and warnings all carry SRT line numbers, so each list is mapped.
    for (TimedSentence& sentence : timed.sentences)
        sentence.line = cueOfLine(sentence.line);
    for (DroppedLine& dropped : timed.dropped)
        dropped.line = cueOfLine(dropped.line);
    for (LineWarning& warning : timed.warnings)
        warning.line = cueOfLine(warning.line);
    return timed;
}
