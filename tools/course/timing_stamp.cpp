#include "timing_stamp.h"

#include "course_messages.h"
#include "timed_sentences.h"

#include <QString>

namespace {

// The digits as a number no larger than `most`; nothing for a larger one, however many digits it has.
std::optional<qint64> boundedNumber(QStringView digits, qint64 most) {
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    return ok && number <= most ? std::optional(number) : std::nullopt;
}

} // namespace

std::optional<qint64> stampMs(QStringView hours, QStringView minutes, QStringView seconds,
                              QStringView fraction) {
    const qint64 latestSeconds = latestStampMs / 1000;
    const auto h = boundedNumber(hours, latestSeconds / 3600);
    const auto m = boundedNumber(minutes, latestSeconds / 60);
    const auto s = boundedNumber(seconds, latestSeconds);
    // "5" tenths, "50" hundredths, "500" thousandths: all half a second.
    const auto f = boundedNumber((fraction.toString() + QStringLiteral("00")).left(3), 999);
    if (!h || !m || !s || !f)
        return std::nullopt;
    const qint64 total = ((*h * 60 + *m) * 60 + *s) * 1000 + *f;
    return total <= latestStampMs ? std::optional(total) : std::nullopt;
}

QString refusedStampReason() {
    return CourseMessages::tr("a time past %1 hours, refused").arg(latestStampMs / 3600000);
}
