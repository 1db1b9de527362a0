#pragma once

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QString>

// Every picture of the program, drawn in code.
namespace Artwork {

// The main menu's background, 792 × 592; the build stretches it over the window (tools/pictures).
QPixmap menuBackground();

// The main menu's label of the homepage's host name: 宋体 12 pt in cyan on transparency, as big as the text.
QImage hostLabel(const QString& host);

// A menu button picture, 108 × 23, transparent, with a brush-script caption.
QPixmap menuButton(const QString& caption, const QColor& colour);

// Frame 1 … 6 of the animated logo, 93 × 73.
QPixmap logoFrame(int frame);

// Backgrounds of the selection and practice screens, 800 × 600.
QPixmap selectionBackground();
QPixmap practiceBackground();

// One side of the frame around a practice screen's big text box.
QPixmap frameStrip(QSize size);

// A vertical decoration strip of the selection screen.
QPixmap decorationStrip(QSize size, bool mirrored);

// A picture button of the practice screens with its caption.
QPixmap pictureButton(QSize size, const QString& caption, bool pressed);

// Pointers: the menu background's, the buttons' and the links' hand.
QCursor backgroundPointer();
QCursor buttonPointer();

// The program's icon, drawn at any size: the window's and the desktop menu's, made at build time.
QImage iconPicture(int size);

} // namespace Artwork
