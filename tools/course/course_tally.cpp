#include "course_tally.h"

#include "console.h"
#include "course_messages.h"

namespace {

// Shorter than a word, or longer than anyone repeats in one go: most likely a timing mistake.
const qint64 shortestMs = 300;
const qint64 longestMs = 30000;
// Dropped lines listed by place before the rest are only counted.
const int placesShown = 5;
// Lines worth a look shown before the rest are only counted.
const int flaggedShown = 100;

QString seconds(qint64 milliseconds) {
    return QString::number(double(milliseconds) / 1000, 'f', 2);
}

} // namespace

void CourseTally::addSentence(const QString& where, const QString& text, qint64 length) {
    ++sentences;
    milliseconds += length;
    if (length < shortestMs)
        flag(CourseMessages::tr("%1: %2 s, shorter than %3 s: %4")
                 .arg(where, seconds(length), seconds(shortestMs), text));
    else if (length > longestMs)
        flag(CourseMessages::tr("%1: %2 s, longer than %3 s: %4")
                 .arg(where, seconds(length), seconds(longestMs), text));
}

void CourseTally::addDropped(const QString& where, const QString& reason) {
    Places& places = droppedByReason[reason];
    ++places.count;
    if (places.first.size() < placesShown)
        places.first.append(where);
}

void CourseTally::addWarning(const QString& where, const QString& message) {
    flag(QStringLiteral("%1: %2").arg(where, message));
}

void CourseTally::flag(const QString& line) {
    ++flaggedCount;
    if (flagged.size() < flaggedShown)
        flagged.append(line);
}

void CourseTally::print(const QString& outPath) const {
    printLine(CourseMessages::tr("%1: %2 lessons, %3 sentences, %4 of recording")
                  .arg(outPath)
                  .arg(lessons)
                  .arg(sentences)
                  .arg(durationText(milliseconds)));
    for (const QString& line : flagged)
        printLine(CourseMessages::tr("check %1").arg(line));
    if (flaggedCount > flagged.size())
        printLine(CourseMessages::tr("check %1 more line(s) like those").arg(flaggedCount - flagged.size()));
    for (auto reason = droppedByReason.begin(); reason != droppedByReason.end(); ++reason) {
        const Places& places = reason.value();
        QString shown = places.first.join(QStringLiteral(", "));
        if (places.count > places.first.size())
            shown += QStringLiteral(", ...");
        printLine(
            CourseMessages::tr("left out %1 line(s), %2: %3").arg(places.count).arg(reason.key(), shown));
    }
}
