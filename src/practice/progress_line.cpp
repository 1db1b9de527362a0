/*
 * Builds the progress text from the lesson's sentence range and the series' record count,
 * numbering the coming sentence one past playCounter.
 */
#include "progress_line.h"

#include "content/lesson_database.h"
#include "settings/number_text.h"

QString progressLine(int playCounter, const LessonRange& range, const QString& seriesRecordCount) {
    return QStringLiteral("共练习第") + signBlankNumberText(playCounter + 1) + QStringLiteral(" 句/本课共") +
           signBlankNumberText(range.sentenceCount()) + QStringLiteral(" 句/练至本辑第") +
           signBlankNumberText(range.firstRecord + playCounter) + QStringLiteral(" 句/本辑共") +
           signBlankNumberText(numberFromText(seriesRecordCount)) + QStringLiteral(" 句");
}
