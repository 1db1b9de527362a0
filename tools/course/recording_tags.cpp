#include "recording_tags.h"

#include <QFile>

extern "C" {
#include <libavformat/avformat.h>
}

QString recordingAlbum(const QString& path) {
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* format = nullptr;
    // Opening reads the container's header, where the tags lie; no audio is decoded.
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return {};
    const AVDictionaryEntry* album = av_dict_get(format->metadata, "album", nullptr, 0);
    // Ogg keeps its comments with the track.
    for (unsigned index = 0; !album && index < format->nb_streams; ++index)
        album = av_dict_get(format->streams[index]->metadata, "album", nullptr, 0);
    const QString name = album ? QString::fromUtf8(album->value).simplified() : QString();
    avformat_close_input(&format);
    return name;
}
