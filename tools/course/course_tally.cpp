/*
 * Gathers the counts and the lines worth a look while a course is made, then prints them as a
 * summary. addSentence, addWarning and addUntypeable all pass through flag, which counts every
 * note but keeps only the first flaggedShown; addDropped groups left-out lines by reason and keeps
 * only the first placesShown places of each. notes returns what was kept and notesNotKept the
 * rest, so together they account for every note added. print writes the totals, the listening
 * verdicts when any were recorded, the kept notes, then one line per drop reason in the map's key
 * order.
 */
#include "course_tally.h"

#include "console.h"
#include "course_messages.h"

#include <algorithm>

QString LinePlace::text() const {
    return CourseMessages::tr("%1:%2").arg(shownFile(file)).arg(line);
}

namespace {

// Shorter than a word, or longer than anyone repeats in one go: most likely a timing mistake.
const qint64 shortestMs = 300;
const qint64 longestMs = 30000;
// Dropped lines listed by place before the rest are only counted.
const int placesShown = 5;
// Lines worth a look shown before the rest are only counted.
const int flaggedShown = 100;

// Two decimals: 1500 ms divided by 1000 shows as "1.50".
QString seconds(double value) {
    return QString::number(value, 'f', 2);
}

// A line worth a look as the tool's summary says it.
QString flaggedText(const CourseNote& note) {
    const QString place = LinePlace{note.file, note.line}.text();
    // The kind picks the wording. Check and any other kind fall to the default and show the detail
    // as it is. A TooShort note of 250 ms reads "place: 0.25 s, shorter than 0.30 s: sentence".
    switch (note.kind) {
    case CourseNote::Kind::TooShort:
        return CourseMessages::tr("%1: %2 s, shorter than %3 s: %4")
            .arg(place, seconds(note.seconds), seconds(shortestMs / 1000.0), note.sentence);
    case CourseNote::Kind::TooLong:
        return CourseMessages::tr("%1: %2 s, longer than %3 s: %4")
            .arg(place, seconds(note.seconds), seconds(longestMs / 1000.0), note.sentence);
    case CourseNote::Kind::Untypeable:
        return CourseMessages::tr("%1: no keyboard types %2, so the sentence cannot be typed in full")
            .arg(place, note.detail);
    default:
        return CourseMessages::tr("%1: %2").arg(place, note.detail);
    }
}

} // namespace

// Every sentence counts toward the totals whatever its length. Only one outside 300 to 30000 ms is
// flagged: 250 ms is TooShort, 31000 ms TooLong, exactly 300 or 30000 neither. The note's detail
// stays empty and its seconds come from the length, so 1234 ms gives 1.234.
void CourseTally::addSentence(const LinePlace& place, const QString& text, qint64 length) {
    ++sentences;
    milliseconds += length;
    if (length < shortestMs || length > longestMs)
        flag({length < shortestMs ? CourseNote::Kind::TooShort : CourseNote::Kind::TooLong,
              place.file,
              place.line,
              {},
              text,
              double(length) / 1000});
}

void CourseTally::addDropped(const LinePlace& place, const QString& reason) {
    // operator[] makes the reason's entry on first use, so a new reason starts at a count of 0
    // with no places.
    Places& places = droppedByReason[reason];
    ++places.count;
    if (places.first.size() < placesShown)
        places.first.append(place);
}

void CourseTally::addWarning(const LinePlace& place, const QString& message) {
    flag({CourseNote::Kind::Check, place.file, place.line, message});
}

void CourseTally::addUntypeable(const LinePlace& place, const QStringList& characters) {
    flag({CourseNote::Kind::Untypeable, place.file, place.line, characters.join(u' ')});
}

void CourseTally::flag(CourseNote note) {
    // Counted before the cap is checked, so flaggedCount covers every note, kept or not.
    ++flaggedCount;
    if (flagged.size() < flaggedShown)
        flagged.append(std::move(note));
}

QList<CourseNote> CourseTally::notes() const {
    // LeftOut notes follow the flagged ones, reasons in the map's sorted key order, and only the
    // places kept for each.
    QList<CourseNote> all = flagged;
    for (auto reason = droppedByReason.begin(); reason != droppedByReason.end(); ++reason)
        for (const LinePlace& place : reason.value().first)
            all.append({CourseNote::Kind::LeftOut, place.file, place.line, reason.key()});
    return all;
}

int CourseTally::countOf(SentenceCheck::Verdict verdict) const {
    return int(std::count_if(checked.begin(), checked.end(),
                             [verdict](const SentenceCheck& check) { return check.verdict == verdict; }));
}

int CourseTally::notesNotKept() const {
    // 130 flagged lines with 100 kept leave 30; a reason with 8 drops and 5 places kept adds 3
    // more.
    int left = flaggedCount - int(flagged.size());
    for (const Places& places : droppedByReason)
        left += places.count - int(places.first.size());
    return left;
}

void CourseTally::print(const QString& outPath) const {
    printLine(CourseMessages::tr("%1: %2 lessons, %3 sentences, %4 of recording")
                  .arg(outPath)
                  .arg(lessons)
                  .arg(sentences)
                  .arg(durationText(milliseconds)));
    // The verdict line appears only after addCheck was called at least once.
    if (!checked.isEmpty())
        printLine(
            CourseMessages::tr("listened to each sentence: %1 of %2 confirmed, %3 doubtful, %4 not found")
                .arg(countOf(SentenceCheck::Verdict::Confirmed))
                .arg(checked.size())
                .arg(countOf(SentenceCheck::Verdict::Doubtful))
                .arg(countOf(SentenceCheck::Verdict::NotFound)));
    for (const CourseNote& note : flagged)
        printLine(CourseMessages::tr("check %1").arg(flaggedText(note)));
    // With 130 flagged and 100 kept this prints "check 30 more line(s) like those".
    if (flaggedCount > flagged.size())
        printLine(CourseMessages::tr("check %1 more line(s) like those").arg(flaggedCount - flagged.size()));
    for (auto reason = droppedByReason.begin(); reason != droppedByReason.end(); ++reason) {
        const Places& places = reason.value();
        QStringList shown;
        for (const LinePlace& place : places.first)
            shown.append(place.text());
        QString listed = shown.join(QStringLiteral(", "));
        // The trailing ", ..." marks that the reason covers more lines than its listed places.
        if (places.count > places.first.size())
            listed += QStringLiteral(", ...");
        printLine(
            CourseMessages::tr("left out %1 line(s), %2: %3").arg(places.count).arg(reason.key(), listed));
    }
}
