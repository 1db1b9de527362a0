#include "box_filters.h"

#include "settings/number_text.h"

namespace BoxFilters {

namespace {
bool isDigit(QChar key) {
    return key >= u'0' && key <= u'9';
}

// The test appends the key whatever the caret position, as the box's own text would read afterwards.
bool staysWithin(const QString& boxText, QChar key, double highest) {
    return numberFromText(boxText + key) <= highest;
}
} // namespace

bool lessonBoxAccepts(const QString& boxText, QChar key) {
    const bool allowed = isDigit(key) || key == backspace || key == enter;
    return allowed && staysWithin(boxText, key, highestLessonNumber);
}

bool followBoxAccepts(const QString& boxText, QChar key) {
    const bool allowed = isDigit(key) || key == backspace;
    return allowed && staysWithin(boxText, key, 9);
}

bool readBoxAccepts(const QString& boxText, QChar key) {
    if (key == backspace)
        return true;
    return followBoxAccepts(boxText, key) && numberFromText(boxText + key) >= 1;
}

} // namespace BoxFilters
