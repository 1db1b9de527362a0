#include "outlined_label.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr double outlineWidth = 2.6;
const QColor outlineColour(0, 40, 44);
} // namespace

OutlinedLabel::OutlinedLabel(const QColor& textColour, QWidget* parent)
    : QLabel(parent), textColour(textColour) {}

QSize OutlinedLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const int margin = int(std::ceil(outlineWidth));
    return QSize(metrics.horizontalAdvance(text()) + 2 * margin, metrics.height() + margin);
}

void OutlinedLabel::paintEvent(QPaintEvent*) {
    const QFontMetrics metrics(font());
    QPainterPath letters;
    letters.addText(outlineWidth, (height() - metrics.height()) / 2 + metrics.ascent(), font(), text());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(letters,
                       QPen(outlineColour, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(letters, textColour);
}
