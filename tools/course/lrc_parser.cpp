/*
 * Reads LRC lyrics into timed sentences plus dropped lines with reasons. Each line is first tried
 * as an offset tag; otherwise its leading stamps are taken off, and each stamp pairs a time with
 * the rest of the line. After the last line, the offset is subtracted from every stamp and the
 * stamps are stable-sorted by time. Each run of equal times becomes at most one sentence, which
 * ends at the next different time. Dropped lines are sorted by line number at the end.
 */
#include "lrc_parser.h"

#include "course_messages.h"
#include "english_text.h"
#include "timing_stamp.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// One stamp of a line: a line with three stamps gives three entries that share its text and line
// number.
struct StampedText {
    qint64 timeMs = 0;
    QString text;
    int line = 0;
};

struct Stamps {
    QList<qint64> times;
    bool refused = false; // a stamp past the latest time was taken off and left out
};

// Takes the stamps off the front of the line; answers their times.
Stamps takeStamps(QString& line) {
    // Minutes take any number of digits, seconds one or two, and the fraction one to three digits
    // after '.' or ':'. How the fraction counts is left to stampMs.
    static const QRegularExpression stamp(QStringLiteral("^\\s*\\[(\\d+):(\\d{1,2})(?:[.:](\\d{1,3}))?\\]"));
    Stamps stamps;
    for (auto match = stamp.match(line); match.hasMatch(); match = stamp.match(line)) {
        const std::optional<qint64> time =
            stampMs({}, match.capturedView(1), match.capturedView(2), match.capturedView(3));
        if (time)
            stamps.times.append(*time);
        // A refused stamp is still cut off the line, so the loop goes on to the stamps after it
        // and the text keeps no stamp.
        stamps.refused = stamps.refused || !time;
        line.remove(0, match.capturedLength());
    }
    return stamps;
}

struct OffsetTag {
    std::optional<qint64> milliseconds; // none: past the latest time, so ignored
};

// The value of an [offset:…] tag; nothing for another line.
std::optional<OffsetTag> offsetTag(const QString& line) {
    static const QRegularExpression offset(QStringLiteral("^\\s*\\[offset:\\s*([+-]?)(\\d+)\\s*\\]\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto match = offset.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 size = match.capturedView(2).toLongLong(&ok);
    // A value that does not parse, or is past the latest time, gives a tag without milliseconds.
    // The caller drops that line as refused instead of reading it as text.
    if (!ok || size > latestStampMs)
        return OffsetTag{};
    return OffsetTag{match.capturedView(1) == u"-" ? -size : size};
}

bool isTag(const QString& line) {
    static const QRegularExpression tag(QStringLiteral("^\\s*\\[[A-Za-z#][^\\]]*\\]\\s*$"));
    return tag.match(line).hasMatch();
}

// Turns the lines sharing one time into at most one sentence; the rest are dropped.
void takeGroup(const QList<StampedText>& group, std::optional<qint64> endMs, TimedSentences& result) {
    int sentenceLine = 0;
    for (const StampedText& entry : group) {
        const QString english = englishPart(withoutMarkup(entry.text));
        // The first entry in the group with English becomes the sentence. Later English entries
        // are dropped and name its line, entries with only other text are dropped as having no
        // English, and empty entries pass silently.
        if (!english.isEmpty() && sentenceLine == 0) {
            result.sentences.append({entry.timeMs, endMs, english, entry.line});
            sentenceLine = entry.line;
        } else if (!english.isEmpty()) {
            result.dropped.append(
                {entry.line, CourseMessages::tr("same time as the sentence on line %1").arg(sentenceLine)});
        } else if (!entry.text.trimmed().isEmpty()) {
            result.dropped.append({entry.line, CourseMessages::tr("no English text")});
        }
    }
}

} // namespace

TimedSentences parseLrc(const QString& text) {
    TimedSentences result;
    QList<StampedText> stamped;
    qint64 offsetMs = 0;
    const QStringList lines = text.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int lineNumber = int(index) + 1;
        QString line = lines[index];
        // Splitting on '\n' leaves CRLF files with a trailing '\r', which would otherwise stay in
        // the stamped text.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (const auto offset = offsetTag(line)) {
            if (offset->milliseconds)
                offsetMs = *offset->milliseconds;
            else
                result.dropped.append({lineNumber, refusedStampReason()});
            // An offset line never times text, whether its value is used or refused.
            continue;
        }
        const Stamps stamps = takeStamps(line);
        if (stamps.refused)
            result.dropped.append({lineNumber, refusedStampReason()});
        else if (stamps.times.isEmpty() && !line.trimmed().isEmpty() && !isTag(line))
            result.dropped.append({lineNumber, CourseMessages::tr("no time stamp")});
        for (const qint64 time : stamps.times)
            stamped.append({time, line, lineNumber});
    }
    // The last offset read applies to every stamp, even stamps above it. With [offset:500], a
    // stamp at 300 ms gives -200, which is held at 0.
    for (StampedText& entry : stamped)
        entry.timeMs = std::max<qint64>(0, entry.timeMs - offsetMs);
    // A stable sort keeps lines with equal times in file order, so takeGroup picks the earliest
    // line's English.
    std::stable_sort(stamped.begin(), stamped.end(),
                     [](const StampedText& a, const StampedText& b) { return a.timeMs < b.timeMs; });
    for (qsizetype first = 0; first < stamped.size();) {
        qsizetype next = first;
        while (next < stamped.size() && stamped[next].timeMs == stamped[first].timeMs)
            ++next;
        // Stamps 1000, 1000 and 4000 give a group of two ending at 4000, then a group of one with
        // no end.
        const std::optional<qint64> end =
            next < stamped.size() ? std::optional(stamped[next].timeMs) : std::nullopt;
        takeGroup(stamped.mid(first, next - first), end, result);
        first = next;
    }
    // A stable sort keeps several reasons for one line in the order they were found.
    std::stable_sort(result.dropped.begin(), result.dropped.end(),
                     [](const DroppedLine& a, const DroppedLine& b) { return a.line < b.line; });
    return result;
}
