#include "outlined_label.h"

#include <QPainter>

namespace {
constexpr int outlineWidth = 2;
const QColor outlineColour(0, 40, 44);
} // namespace

OutlinedLabel::OutlinedLabel(const QColor& textColour, QWidget* parent)
    : QLabel(parent), textColour(textColour) {}

QSize OutlinedLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()) + 2 * outlineWidth, metrics.height() + outlineWidth);
}

int OutlinedLabel::heightForWidth(int width) const {
    const QRect room(0, 0, width - 2 * outlineWidth, QWIDGETSIZE_MAX);
    return QFontMetrics(font()).boundingRect(room, textFlags(), text()).height() + outlineWidth;
}

int OutlinedLabel::textFlags() const {
    return Qt::AlignLeft | Qt::AlignVCenter | (wordWrap() ? Qt::TextWrapAnywhere : 0);
}

// The outline is the text drawn in the dark colour around its place, then the text itself on top: plain
// text drawing is fast enough for a label that changes with every typed key.
void OutlinedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    const QRect place = rect().adjusted(outlineWidth, 0, -outlineWidth, 0);
    const int flags = textFlags();
    painter.setPen(outlineColour);
    for (int dx = -outlineWidth; dx <= outlineWidth; ++dx)
        for (int dy = -outlineWidth; dy <= outlineWidth; ++dy)
            if (dx * dx + dy * dy <= outlineWidth * outlineWidth + 1 && (dx != 0 || dy != 0))
                painter.drawText(place.translated(dx, dy), flags, text());
    painter.setPen(textColour);
    painter.drawText(place, flags, text());
}
