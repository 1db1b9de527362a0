/*
 * Paints the interface's pictures in code: screen backgrounds, menu button captions, logo
 * animation frames, frame and side strips, push buttons, two pointers and the window icon. Most
 * take a scale, the device pixel ratio, and paint in window pixels on a canvas that many times
 * denser, so they stay sharp on dense screens. Shared helpers give the screens one sky, scattered
 * letters and wave lines. A few teal constants tie the colours together.
 */
#include "artwork.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace {

const QColor deepTeal(0, 64, 64);
const QColor teal(0, 128, 128);
const QColor lightTeal(0, 192, 192);
const QColor cyan(0, 255, 255);

// A picture of `size` window pixels with `scale` screen pixels to each: painters on it draw in window pixels.
QPixmap canvas(QSize size, qreal scale) {
    // The pixmap holds size times scale device pixels, and its contents start undefined, so
    // callers either fill it or paint over every pixel.
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QPixmap transparentPixmap(QSize size, qreal scale = 1) {
    QPixmap pixmap = canvas(size, scale);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QFont brushFont(int pixelSize, bool bold = true) {
    // If this family is not installed, Qt's font matching substitutes another.
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Deep teal sky with a soft glow, shared by every screen so that they read as one program.
void paintSky(QPainter& painter, QRect area, QPointF glowCentre) {
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(8, 52, 64));
    sky.setColorAt(0.55, QColor(10, 88, 96));
    sky.setColorAt(1, QColor(6, 40, 48));
    painter.fillRect(area, sky);
    // The glow reaches 0.55 of the width from its centre, 435.6 pixels on the 792-wide menu, and
    // fades to nothing there.
    QRadialGradient glow(glowCentre, area.width() * 0.55);
    glow.setColorAt(0, QColor(120, 230, 220, 90));
    glow.setColorAt(1, QColor(120, 230, 220, 0));
    painter.fillRect(area, glow);
}

// Gentle sound waves across the lower part: the program is about listening and speaking.
void paintWaves(QPainter& painter, QRect area, int baseline, int count) {
    painter.setRenderHint(QPainter::Antialiasing);
    for (int wave = 0; wave < count; ++wave) {
        QPainterPath path;
        // Each further wave is 5 pixels taller, shifted in phase and drawn 9 pixels lower. Its
        // alpha drops by 8, so five waves run from 60 down to 28.
        const double amplitude = 10 + wave * 5;
        const double phase = wave * 0.9;
        // Begun and ended outside the picture, so no line end shows at its edges.
        path.moveTo(area.left() - 8, baseline);
        // Points fall every 4 pixels, and 70 pixels of x make one radian of the sine, so one full
        // swell spans about 440 pixels.
        for (int x = area.left() - 8; x <= area.right() + 8; x += 4)
            path.lineTo(x, baseline + wave * 9 + amplitude * std::sin(x / 70.0 + phase));
        painter.setPen(QPen(QColor(128, 255, 240, 60 - wave * 8), 2));
        painter.drawPath(path);
    }
}

void paintScatteredLetters(QPainter& painter, QRect area) {
    static const char* letters[] = {"A", "b", "C", "e", "G", "k", "M", "r", "S", "w", "y", "Z"};
    QFont font(QStringLiteral("Georgia"));
    font.setItalic(true);
    // Three sizes only: every new size is a new set of glyphs to draw, and this runs before the first paint.
    for (int i = 0; i < 24; ++i) {
        // i % 3 picks 20, 34 or 48 pixels, and (i * 13) % 22 gives alphas from 18 to 39.
        font.setPixelSize(20 + 14 * (i % 3));
        painter.setFont(font);
        painter.setPen(QColor(160, 255, 245, 18 + (i * 13) % 22));
        // Fixed multipliers taken modulo the area put the letters in the same places every time: i
        // = 1 lands at x 151, y 137 from the corner. The area must be wider than zero and taller
        // than 80 pixels, since both serve as divisors.
        const int x = area.left() + (i * 151) % area.width();
        const int y = area.top() + 40 + (i * 97) % (area.height() - 80);
        painter.drawText(x, y, QString::fromLatin1(letters[i % 12]));
    }
}

void paintShadowedText(QPainter& painter, QRect rect, int flags, const QString& text, const QColor& colour) {
    // The translucent shadow goes first, 2 pixels down and right, so the text covers its upper
    // part.
    painter.setPen(QColor(0, 0, 0, 120));
    painter.drawText(rect.translated(2, 2), flags, text);
    painter.setPen(colour);
    painter.drawText(rect, flags, text);
}

QCursor drawnPointer(const QPainterPath& outline, QPoint hotSpot, const QColor& fill) {
    // Pointers are drawn at scale 1 in a 32-pixel square, and the hot spot is the pixel that marks
    // the pointer's position.
    QPixmap pixmap = transparentPixmap(QSize(32, 32));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(fill);
    painter.drawPath(outline);
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

} // namespace

namespace Artwork {

QPixmap menuBackground(qreal scale) {
    const QRect area(0, 0, 792, 592);
    QPixmap pixmap = canvas(area.size(), scale);
    QPainter painter(&pixmap);
    paintSky(painter, area, QPointF(400, 220));
    paintScatteredLetters(painter, area);
    paintWaves(painter, area, 470, 5);

    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont title(QStringLiteral("Georgia"));
    title.setPixelSize(86);
    title.setBold(true);
    title.setItalic(true);
    painter.setFont(title);
    paintShadowedText(painter, QRect(0, 150, 792, 110), Qt::AlignCenter, QStringLiteral("Lexorin"),
                      QColor(224, 255, 250));
    painter.setFont(brushFont(30));
    paintShadowedText(painter, QRect(0, 262, 792, 44), Qt::AlignCenter,
                      QStringLiteral("英语跟读 · 打字 · 听写训练"), QColor(255, 236, 200));

    // A dark band with gold edges carries the five menu buttons, so both caption colours read well.
    QLinearGradient band(0, 396, 0, 442);
    band.setColorAt(0, QColor(4, 24, 28, 120));
    band.setColorAt(0.5, QColor(4, 24, 28, 235));
    band.setColorAt(1, QColor(4, 24, 28, 120));
    // The band is 46 pixels tall, rows 396 to 441, so the lower gold line sits on its last row.
    painter.fillRect(QRect(0, 396, 792, 46), band);
    painter.setPen(QPen(QColor(214, 170, 96, 200), 1));
    painter.drawLine(0, 396, 792, 396);
    painter.drawLine(0, 441, 792, 441);
    return pixmap;
}

QImage textPicture(const QString& text, const QFont& font, const QColor& colour, qreal scale) {
    // Sized exactly to the text by the font's metrics, with no margin, and drawn left-aligned into
    // that same rectangle.
    const QRect area(QPoint(), QFontMetrics(font).size(0, text));
    // The device size is the text size times scale, and with the ratio set, the painter still
    // works in window pixels.
    QImage picture(area.size() * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
    return picture;
}

namespace {

QPixmap menuButton(const QString& caption, const QColor& colour, qreal scale) {
    // 108 by 23 window pixels, with the caption centred over a faint brown shadow 1 pixel down and
    // right.
    const QRect area(0, 0, 108, 23);
    QPixmap pixmap = transparentPixmap(area.size(), scale);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(brushFont(19));
    painter.setPen(QColor(60, 30, 10, 90));
    painter.drawText(area.translated(1, 1), Qt::AlignCenter, caption);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter, caption);
    return pixmap;
}

struct ButtonPicture {
    const char16_t* caption;
    bool highlighted;
};
// Each caption appears twice, once plain and once highlighted. The order follows the indices
// callers pass, not the captions.
constexpr std::array<ButtonPicture, menuButtonPictureCount> buttonPictures{{{u"退出", false},
                                                                            {u"课文选择", false},
                                                                            {u"课文选择", true},
                                                                            {u"打字练习", true},
                                                                            {u"退出", true},
                                                                            {u"听力练习", true},
                                                                            {u"口语练习", true},
                                                                            {u"打字练习", false},
                                                                            {u"听力练习", false},
                                                                            {u"口语练习", false},
                                                                            {u"学习记录", false},
                                                                            {u"学习记录", true},
                                                                            {u"复习", false},
                                                                            {u"复习", true}}};

} // namespace

QPixmap menuButtonPicture(int index, qreal scale) {
    static const QColor normal(193, 96, 49), highlight(234, 192, 172);
    // index counts from 1, so index 1 gives the first entry, a plain caption. at() throws
    // std::out_of_range for 0 or for any index past the array.
    const ButtonPicture& picture = buttonPictures.at(index - 1);
    return menuButton(QString::fromUtf16(picture.caption), picture.highlighted ? highlight : normal, scale);
}

// An open book with sound waves that swell and fade over the six frames.
QPixmap logoFrame(int frame, qreal scale) {
    QPixmap pixmap = transparentPixmap(QSize(93, 73), scale);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The halo is an ellipse 44 by 34 around (46, 40). Its gradient reaches 44, so it fades fully
    // to clear only at the ellipse's left and right ends.
    QRadialGradient halo(QPointF(46, 40), 44);
    halo.setColorAt(0, QColor(255, 244, 210, 200));
    halo.setColorAt(1, QColor(255, 244, 210, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(QPointF(46, 40), 44, 34);

    QPainterPath leftPage, rightPage;
    // The pages share the spine from (46, 32) to (46, 62) and curve out to outer edges at x 12 and
    // 80, mirror images about x 46.
    leftPage.moveTo(46, 62);
    leftPage.cubicTo(36, 56, 22, 56, 12, 60);
    leftPage.lineTo(12, 30);
    leftPage.cubicTo(22, 26, 36, 26, 46, 32);
    leftPage.closeSubpath();
    rightPage.moveTo(46, 62);
    rightPage.cubicTo(56, 56, 70, 56, 80, 60);
    rightPage.lineTo(80, 30);
    rightPage.cubicTo(70, 26, 56, 26, 46, 32);
    rightPage.closeSubpath();
    painter.setPen(QPen(deepTeal, 1.6));
    painter.setBrush(QColor(250, 250, 240));
    painter.drawPath(leftPage);
    painter.drawPath(rightPage);
    painter.setPen(QPen(QColor(0, 128, 128, 150), 1));
    // Four text lines per page, 5 pixels apart, each sloping 2 pixels toward the spine.
    for (int line = 0; line < 4; ++line) {
        painter.drawLine(QPointF(17, 36 + line * 5), QPointF(41, 38 + line * 5));
        painter.drawLine(QPointF(51, 38 + line * 5), QPointF(75, 36 + line * 5));
    }

    // Waves rise above the book: one more arc per frame, the newest brightest.
    const int shown = (frame - 1) % 6 + 1;
    for (int arc = 0; arc < shown && arc < 4; ++arc) {
        // Each older arc is 50 fainter, never below 60: at shown 3 the alphas are 155, 205 and
        // 255. Only four arcs exist, so shown 5 gives 60, 105, 155, 205, and shown 6 gives 60, 60,
        // 105, 155.
        const int alpha = 255 - (shown - 1 - arc) * 50;
        painter.setPen(QPen(QColor(193, 96, 49, std::max(alpha, 60)), 2.2));
        painter.setBrush(Qt::NoBrush);
        const double radius = 7 + arc * 6;
        // Angles are in sixteenths of a degree. Each arc runs from 40 to 140 degrees, centred on
        // the vertical through (46, 26), and the radius grows 6 per arc from 7.
        painter.drawArc(QRectF(46 - radius, 26 - radius, radius * 2, radius * 2), 40 * 16, 100 * 16);
    }
    // Frames 5 and 6 add a dot at the top, solid on 5 and faded on 6.
    if (shown >= 5) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(193, 96, 49, shown == 5 ? 255 : 140));
        painter.drawEllipse(QPointF(46, 24), 2.5, 2.5);
    }
    return pixmap;
}

QPixmap selectionBackground(qreal scale) {
    const QRect area(0, 0, 800, 600);
    QPixmap pixmap = canvas(area.size(), scale);
    QPainter painter(&pixmap);
    paintSky(painter, area, QPointF(620, 40));
    paintScatteredLetters(painter, area);

    // A pale ribbon across the top left carries the dark-teal homepage link, which the sky would swallow.
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ribbon(48, 14, 352, 42);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    // A shadow 3 pixels down and right goes under the ribbon, then the paper face, then a thinner
    // inner border 4 pixels in.
    painter.drawRoundedRect(ribbon.translated(3, 3), 8, 8);
    QLinearGradient paper(ribbon.topLeft(), ribbon.bottomLeft());
    paper.setColorAt(0, QColor(236, 252, 248));
    paper.setColorAt(1, QColor(186, 232, 226));
    painter.setPen(QPen(teal, 1.5));
    painter.setBrush(paper);
    painter.drawRoundedRect(ribbon, 8, 8);
    painter.setPen(QPen(QColor(0, 128, 128, 90), 1));
    painter.drawRoundedRect(ribbon.adjusted(4, 4, -4, -4), 5, 5);
    return pixmap;
}

// Light and calm, so that the dark captions read well; bright values carry a dark outline of their own.
QPixmap practiceBackground(qreal scale) {
    const QRect area(0, 0, 800, 600);
    QPixmap pixmap = canvas(area.size(), scale);
    QPainter painter(&pixmap);
    // Unlike the other screens, this one has no shared sky: a lighter wash, then four white waves
    // near the bottom. Each wave is 10 pixels lower, 4 pixels taller and 12 alpha fainter than the
    // last, from 70 down to 34.
    QLinearGradient wash(0, 0, 0, 600);
    wash.setColorAt(0, QColor(168, 226, 220));
    wash.setColorAt(0.5, QColor(132, 206, 202));
    wash.setColorAt(1, QColor(96, 178, 178));
    painter.fillRect(area, wash);
    QRadialGradient glow(QPointF(400, 40), 520);
    glow.setColorAt(0, QColor(255, 255, 240, 120));
    glow.setColorAt(1, QColor(255, 255, 240, 0));
    painter.fillRect(area, glow);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int wave = 0; wave < 4; ++wave) {
        QPainterPath path;
        path.moveTo(0, 540);
        for (int x = 0; x <= 800; x += 4)
            path.lineTo(x, 532 + wave * 10 + (8 + wave * 4) * std::sin(x / 80.0 + wave));
        painter.setPen(QPen(QColor(255, 255, 255, 70 - wave * 12), 2));
        painter.drawPath(path);
    }
    return pixmap;
}

QPixmap frameStrip(QSize size, qreal scale) {
    QPixmap pixmap = canvas(size, scale);
    QPainter painter(&pixmap);
    // A strip at least as wide as tall counts as horizontal, and its gradient then runs top to
    // bottom across its thickness, dark at the edges and bright in the middle. An 800 by 6 strip
    // shades vertically, and a 6 by 600 strip horizontally.
    const bool horizontal = size.width() >= size.height();
    QLinearGradient edge(0, 0, horizontal ? 0 : size.width(), horizontal ? size.height() : 0);
    edge.setColorAt(0, QColor(0, 64, 64));
    edge.setColorAt(0.5, QColor(120, 232, 232));
    edge.setColorAt(1, QColor(0, 64, 64));
    painter.fillRect(QRect(QPoint(), size), edge);
    return pixmap;
}

QPixmap decorationStrip(QSize size, bool mirrored, qreal scale) {
    QPixmap pixmap = canvas(size, scale);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient side(0, 0, size.width(), 0);
    // mirrored swaps which side is dark, so a left strip and a right strip face each other.
    side.setColorAt(mirrored ? 1 : 0, QColor(0, 96, 96));
    side.setColorAt(mirrored ? 0 : 1, lightTeal);
    painter.fillRect(QRect(QPoint(), size), side);
    painter.setPen(QPen(QColor(224, 255, 250, 150), 1.2));
    const double middle = size.width() / 2.0;
    // A ring of radius 5 with a short line below it repeats every 26 pixels down the middle,
    // starting at y 10.
    for (int y = 10; y < size.height(); y += 26) {
        painter.drawEllipse(QPointF(middle, y), 5, 5);
        painter.drawLine(QPointF(middle, y + 7), QPointF(middle, y + 19));
    }
    return pixmap;
}

QPixmap pictureButton(QSize size, const QString& caption, bool pressed, qreal scale) {
    const QRect area(QPoint(), size);
    QPixmap pixmap = transparentPixmap(size, scale);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1-pixel inset keeps the 1.2-pixel outline inside the picture.
    const QRectF frame = QRectF(area).adjusted(1, 1, -1, -1);
    QLinearGradient face(0, 0, 0, size.height());
    face.setColorAt(0, pressed ? QColor(0, 150, 150) : QColor(120, 232, 232));
    face.setColorAt(1, pressed ? QColor(0, 176, 176) : lightTeal);
    painter.setPen(QPen(deepTeal, 1.2));
    painter.setBrush(face);
    painter.drawRoundedRect(frame, 6, 6);
    // The caption keeps a margin on either side, however narrow the button.
    QFont font = brushFont(std::min(18, size.height() - 7));
    // The font starts at 18 pixels or the height less 7, whichever is smaller: 16 for a 23-pixel
    // button. It then shrinks a pixel at a time until the caption fits 12 pixels inside the width
    // or the size reaches 10.
    while (font.pixelSize() > 10 && QFontMetrics(font).horizontalAdvance(caption) > size.width() - 12)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(QColor(0, 40, 40));
    // A pressed button shifts its caption 1 pixel down and right over a darker face.
    painter.drawText(area.translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter, caption);
    return pixmap;
}

QCursor backgroundPointer() {
    QPainterPath arrow;
    // The arrow's tip at (2, 2) is also the hot spot.
    arrow.moveTo(2, 2);
    arrow.lineTo(2, 24);
    arrow.lineTo(8, 18);
    arrow.lineTo(12, 28);
    arrow.lineTo(16, 26);
    arrow.lineTo(12, 17);
    arrow.lineTo(20, 17);
    arrow.closeSubpath();
    return drawnPointer(arrow, QPoint(2, 2), QColor(224, 255, 250));
}

QCursor buttonPointer() {
    QPainterPath hand;
    hand.addRoundedRect(QRectF(9, 2, 5, 16), 2.5, 2.5);
    hand.addRoundedRect(QRectF(5, 13, 19, 15), 5, 5);
    hand.addRoundedRect(QRectF(14, 10, 4.5, 8), 2, 2);
    hand.addRoundedRect(QRectF(18.5, 11, 4.5, 8), 2, 2);
    // The finger, palm and two knuckle rectangles overlap. Winding fill and simplified() merge
    // them into one outline, so no inner edges are stroked. The hot spot (11, 2) sits near the top
    // middle of the finger.
    hand.setFillRule(Qt::WindingFill);
    return drawnPointer(hand.simplified(), QPoint(11, 2), QColor(255, 236, 200));
}

QImage iconPicture(int size) {
    // No device pixel ratio is set here, so size is the side in plain pixels.
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Drawn on a 64-pixel grid.
    painter.scale(size / 64.0, size / 64.0);
    QLinearGradient face(0, 0, 0, 64);
    face.setColorAt(0, lightTeal);
    face.setColorAt(1, teal);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 14, 14);
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(44);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 250, 235));
    // The letter is centred in the 60-pixel square from the origin, not in the face inset by 2. A
    // cyan arc from -30 to 90 degrees curves around its upper right.
    painter.drawText(QRect(0, 0, 60, 60), Qt::AlignCenter, QStringLiteral("L"));
    painter.setPen(QPen(cyan, 3));
    painter.drawArc(QRectF(34, 10, 20, 20), -30 * 16, 120 * 16);
    return picture;
}

} // namespace Artwork
