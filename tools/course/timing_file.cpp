/*
 * Reads a lyrics or subtitle file's decoded text and hands it to the VTT, SRT or LRC parser. A
 * ".vtt" suffix or a leading "WEBVTT" picks VTT, ".srt" picks SRT, and any other file is read as
 * LRC.
 */
#include "timing_file.h"

#include "lrc_parser.h"
#include "subtitle_parser.h"
#include "text_decoding.h"

#include <QFile>
#include <QFileInfo>

std::optional<TimedSentences> readTimingFile(const QString& path, QString* error) {
    const std::optional<DecodedText> read = readCourseTextFile(path, error);
    if (!read)
        return std::nullopt;
    const DecodedText& decoded = *read;
    const QString suffix = QFileInfo(path).suffix().toLower();
    TimedSentences timed = suffix == u"vtt" || decoded.text.startsWith(QStringLiteral("WEBVTT"))
                               ? parseVtt(decoded.text)
                           : suffix == u"srt" ? parseSrt(decoded.text)
                                              : parseLrc(decoded.text);
    // The decoder's warnings come before the parser's, so lines read in another encoding are
    // listed first.
    timed.warnings = decoded.warnings + timed.warnings;
    return timed;
}
