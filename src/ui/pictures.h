#pragma once

#include <QIcon>
#include <QPixmap>

// What the main menu shows at start, drawn by Artwork at build time at the final size (tools/pictures), so
// that the start only shows pictures: it draws nothing, decodes nothing and loads no font. Each picture is
// drawn twice, for screens of device pixel ratio 1 and 2; `scale` is the screen's ratio. A screen between
// the two gets the 2× set scaled down once, so that it is painted without scaling.
namespace Pictures {

// The main menu's background, 800 × 600.
QPixmap menuBackground(qreal scale = 1);

// Artwork::menuButtonPicture(index).
QPixmap menuButton(int index, qreal scale = 1);

// Artwork::logoFrame(frame).
QPixmap logoFrame(int frame, qreal scale = 1);

// The homepage's host name (宋体) and the version ("V7.3", 楷体) as the main menu shows them.
QPixmap hostLabel(qreal scale = 1);
QPixmap versionLabel(qreal scale = 1);

// 复习's count of the sentences due today, "今日复习 12 句", or "今天没有要复习的句子" when none is, put
// together from pieces drawn at build time.
QPixmap dueCount(int due, qreal scale = 1);

QIcon windowIcon(qreal scale = 1);

} // namespace Pictures
