#pragma once

#include <QString>

struct LessonRange;

// "共练习第 1 句/本课共 12 句/练至本辑第 35 句/本辑共 1200 句", the line every practice screen shows at each
// sentence start, from the counts as they stand before the start is counted.
QString progressLine(int playCounter, const LessonRange& range, const QString& seriesRecordCount);
