/*
 * Maps PracticeKind to and from names through one table indexed by the enum's value, so their
 * orders must agree.
 */
#include "practice_record.h"

#include <array>

namespace {
const std::array<QString, 3> screenNames{QStringLiteral("follow-reading"), QStringLiteral("typing"),
                                         QStringLiteral("dictation")};
} // namespace

QString screenName(PracticeKind screen) {
    return screenNames.at(std::size_t(screen));
}

bool screenFromName(const QString& name, PracticeKind* screen) {
    // No match leaves *screen untouched; comparison is exact.
    for (std::size_t i = 0; i < screenNames.size(); ++i)
        if (screenNames[i] == name) {
            *screen = PracticeKind(i);
            return true;
        }
    return false;
}
