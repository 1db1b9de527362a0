/*
 * Maps Windows font families the screens name to substitutes that QFont tries when the named
 * family is missing. It also builds fonts from a family, a point size and a weight.
 */
#include "fonts.h"

void installFontSubstitutions() {
    QFont::insertSubstitution(QStringLiteral("楷体_GB2312"), QStringLiteral("AR PL UKai CN"));
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Georgia"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Lucida Sans Unicode"), QStringLiteral("DejaVu Sans"));
}

QFont screenFont(const QString& family, double points, bool bold) {
    QFont font(family);
    // setPointSizeF keeps fractional sizes such as 10.5 points, which setPointSize would round.
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont kaiFont(double points, bool bold) {
    // Kai and Song both go through screenFont, so the substitutions above apply to them.
    return screenFont(QStringLiteral("楷体_GB2312"), points, bold);
}

QFont songFont(double points, bool bold) {
    return screenFont(QStringLiteral("宋体"), points, bold);
}
