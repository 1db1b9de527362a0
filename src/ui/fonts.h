#pragma once

#include <QFont>
#include <QString>

// Maps the font names the screens use (楷体_GB2312, 宋体, Georgia, Arial, …) to fonts installed here.
void installFontSubstitutions();

// A font as the screens name it: a family the substitutions map, a size in points.
QFont screenFont(const QString& family, double points, bool bold = false);
// 楷体_GB2312 for captions and titles, 宋体 for values.
QFont kaiFont(double points, bool bold = false);
QFont songFont(double points, bool bold = false);
