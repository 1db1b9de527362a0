#pragma once

#include <QIcon>
#include <QPixmap>

// What the main menu shows at start, drawn by Artwork at build time at the final size (tools/pictures), so
// that the start only shows pictures: it draws nothing, decodes nothing and loads no font.
namespace Pictures {

// The main menu's background, 800 × 600.
QPixmap menuBackground();

// Artwork::menuButtonPicture(index).
QPixmap menuButton(int index);

// Artwork::logoFrame(frame).
QPixmap logoFrame(int frame);

// The homepage's host name (宋体) and the version ("V7.3", 楷体) as the main menu shows them.
QPixmap hostLabel();
QPixmap versionLabel();

QIcon windowIcon();

} // namespace Pictures
