#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>

// Every picture of the program, drawn in code. A picture's size is given in the window's pixels; `scale`, the
// screen's device pixel ratio, says how many of the screen's pixels each of those gets, so that a picture is
// drawn at its final resolution instead of being enlarged.
namespace Artwork {

// The main menu's background, 792 × 592; the build stretches it over the window (tools/pictures).
QPixmap menuBackground(qreal scale = 1);

// A label's text as a picture on transparency, as big as the text.
QImage textPicture(const QString& text, const QFont& font, const QColor& colour, qreal scale = 1);

// The main menu's button pictures, numbered from 1, 108 × 23, transparent, with a brush-script caption: 1
// 退出, 2 课文选择, 3 课文选择 highlighted, 4 打字练习 highlighted, 5 退出 highlighted, 6 听力练习
// highlighted, 7 口语练习 highlighted, 8 打字练习, 9 听力练习, 10 口语练习, 11 学习记录, 12 学习记录
// highlighted, 13 复习, 14 复习 highlighted.
inline constexpr int menuButtonPictureCount = 14;
QPixmap menuButtonPicture(int index, qreal scale = 1);

// Frame 1 … 6 of the animated logo, 93 × 73.
inline constexpr int logoFrameCount = 6;
QPixmap logoFrame(int frame, qreal scale = 1);

// Backgrounds of the selection and practice screens, 800 × 600.
QPixmap selectionBackground(qreal scale = 1);
QPixmap practiceBackground(qreal scale = 1);

// One side of the frame around a practice screen's big text box.
QPixmap frameStrip(QSize size, qreal scale = 1);

// A vertical decoration strip of the selection screen.
QPixmap decorationStrip(QSize size, bool mirrored, qreal scale = 1);

// A picture button of the practice screens with its caption.
QPixmap pictureButton(QSize size, const QString& caption, bool pressed, qreal scale = 1);

// Pointers: the menu background's, the buttons' and the links' hand.
QCursor backgroundPointer();
QCursor buttonPointer();

// The program's icon, drawn at any size: the window's and the desktop menu's, made at build time.
QImage iconPicture(int size);

} // namespace Artwork
