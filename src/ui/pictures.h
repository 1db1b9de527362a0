#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures shown at start, drawn by Artwork at build time at their final size (tools/pictures), so that
// the start only loads them.
namespace Pictures {

// The main menu's background, 800 × 600.
QPixmap menuBackground();

QIcon windowIcon();

// The homepage's host name as the main menu shows it (in 宋体, a font the start need not load).
QPixmap hostLabel();

} // namespace Pictures
