/*
 * Turns SRT or WebVTT text into timed sentences. The text is split into runs of non-blank lines,
 * and each run is read as one cue: its timing line is found, both stamps are parsed, and the
 * English of the lines after it is taken. A cue that cannot be used goes into dropped with a line
 * number and a reason. The sentences are then sorted by start, and WebVTT differs only in that its
 * header, NOTE, STYLE and REGION blocks are removed first.
 */
#include "subtitle_parser.h"

#include "course_messages.h"
#include "english_text.h"
#include "timing_stamp.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// firstLine is the 1-based line number in the text of the block's first line.
struct Block {
    int firstLine = 0;
    QStringList lines;
};

// Runs of non-blank lines.
QList<Block> blocksOf(const QString& text) {
    QList<Block> blocks;
    const QStringList lines = text.split(u'\n');
    bool inBlock = false;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QString line = lines[index];
        // Dropping the carriage return lets CRLF files give the same lines, and a line of only
        // blanks ends a block like an empty one.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty()) {
            inBlock = false;
            continue;
        }
        if (!inBlock)
            blocks.append(Block{int(index) + 1, {}});
        inBlock = true;
        blocks.back().lines.append(line);
    }
    return blocks;
}

// Each stamp fills four groups (hours, minutes, seconds, fraction), so the start's groups begin at
// 1 and the end's at 5.
std::optional<qint64> cueTime(const QRegularExpressionMatch& match, int first) {
    return stampMs(match.capturedView(first), match.capturedView(first + 1), match.capturedView(first + 2),
                   match.capturedView(first + 3));
}

// "00:00:01,500 --> 00:00:04,000" in SRT, "00:01.500 --> 00:04.000 align:start" in WebVTT; hours may be
// left out and either decimal sign used, since files in the wild mix the two forms.
const QRegularExpression& timingLine() {
    static const QString stamp = QStringLiteral("(?:(\\d+):)?(\\d{1,2}):(\\d{1,2})[,.](\\d{1,3})");
    static const QRegularExpression timing(QStringLiteral("^\\s*") + stamp + QStringLiteral("\\s*-->\\s*") +
                                           stamp + QStringLiteral("(?:\\s.*)?$"));
    return timing;
}

// The English of the cue's text lines, joined.
QString cueEnglish(const QStringList& textLines) {
    QStringList parts;
    for (const QString& line : textLines) {
        if (const QString english = englishPart(withoutMarkup(line)); !english.isEmpty())
            parts.append(english);
    }
    return parts.join(u' ');
}

void readCue(const Block& block, TimedSentences& result) {
    // The first line holding "-->" is the timing, so a cue identifier above it is passed over.
    const auto timingIndex = std::find_if(block.lines.begin(), block.lines.end(), [](const QString& line) {
        return line.contains(QStringLiteral("-->"));
    });
    const int timingLineNumber = block.firstLine + int(timingIndex - block.lines.begin());
    if (timingIndex == block.lines.end()) {
        result.dropped.append({block.firstLine, CourseMessages::tr("no cue timing before the text")});
        return;
    }
    const auto match = timingLine().match(*timingIndex);
    if (!match.hasMatch()) {
        result.dropped.append({timingLineNumber, CourseMessages::tr("unreadable cue timing")});
        return;
    }
    const std::optional<qint64> start = cueTime(match, 1);
    const std::optional<qint64> end = cueTime(match, 5);
    const QStringList textLines(timingIndex + 1, block.lines.end());
    const QString english = cueEnglish(textLines);
    // The checks run in this order, so bad stamps are reported before missing English. A cue
    // without English is reported at its first text line.
    if (!start || !end)
        result.dropped.append({timingLineNumber, refusedStampReason()});
    else if (english.isEmpty())
        result.dropped.append({timingLineNumber + 1, CourseMessages::tr("no English text")});
    else if (*end <= *start)
        result.dropped.append({timingLineNumber, CourseMessages::tr("the cue ends before it starts")});
    else
        result.sentences.append({*start, *end, english, timingLineNumber + 1});
}

TimedSentences readCues(const QList<Block>& blocks) {
    TimedSentences result;
    for (const Block& block : blocks)
        readCue(block, result);
    // A stable sort keeps cues with the same start in file order.
    std::stable_sort(result.sentences.begin(), result.sentences.end(),
                     [](const TimedSentence& a, const TimedSentence& b) { return a.startMs < b.startMs; });
    return result;
}

bool isVttMetadata(const Block& block) {
    static const QRegularExpression metadata(QStringLiteral("^(WEBVTT|NOTE|STYLE|REGION)(\\s|$)"));
    // first() has a line to read because blocksOf never yields an empty block; "WEBVTTX" does not
    // match, since a blank or the line's end must follow the word.
    return metadata.match(block.lines.first()).hasMatch();
}

} // namespace

TimedSentences parseSrt(const QString& text) {
    return readCues(blocksOf(text));
}

TimedSentences parseVtt(const QString& text) {
    QList<Block> blocks = blocksOf(text);
    blocks.removeIf(isVttMetadata);
    return readCues(blocks);
}
