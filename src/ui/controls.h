#pragma once

#include "fonts.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <initializer_list>
#include <utility>

class PictureButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The colours the screens share.
namespace ScreenColours {
inline const QColor cyan{0x00, 0xFF, 0xFF};
inline const QColor caption{0x00, 0x40, 0x40};
inline const QColor teal{0x00, 0x80, 0x80};
inline const QColor lightTeal{0x00, 0xC0, 0xC0};
} // namespace ScreenColours

// Small makers for the controls the screens lay out by name, place, font and colour.

enum class LabelBack {
    Transparent,
    // Letters with a dark outline, so bright text stays readable on the light practice backgrounds.
    Outlined,
};

QLabel* addLabel(QWidget* parent, const QString& name, QPoint place, const QString& text, const QFont& font,
                 const QColor& colour, LabelBack back = LabelBack::Transparent);

// Names each control for assistive technology, as a learner would say what it is.
void nameControls(std::initializer_list<std::pair<QWidget*, const char16_t*>> named);

// Sets a label's text and size; a label shows only while it holds something. A label with an accessible name
// (a value named by what it is) gets the text as its accessible description.
void setLabelText(QLabel* label, const QString& text);

// Shows a message whole inside `area`: at `home` when it fits there, otherwise moved left as far as needed,
// and wrapped onto more lines when it is wider than the area.
void setMessageText(QLabel* label, const QString& text, QPoint home, const QRect& area);

QLineEdit* addTextBox(QWidget* parent, const QString& name, QRect place, const QString& text,
                      const QFont& font, const QColor& textColour, const QColor& backColour);

PictureButton* addPictureButton(QWidget* parent, const QString& name, QRect place, const QString& caption);

// A teal push button with a brush-script caption, as the selection screen and the import window have; its
// caption is its accessible name, and Enter or Space presses it.
QPushButton* addCommandButton(QWidget* parent, const QString& name, QRect place, const QString& caption,
                              const QFont& font);
