#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class PictureButton;
class QLabel;
class QLineEdit;
class QWidget;

// Small makers for the controls the screens lay out by name, place, font and colour.

QFont screenFont(const QString& family, double points, bool bold = false);
// 楷体_GB2312 for captions and titles, 宋体 for values.
QFont kaiFont(double points, bool bold = false);
QFont songFont(double points, bool bold = false);

enum class LabelBack {
    Transparent,
    // A dark rounded chip, so bright text stays readable on the light practice backgrounds.
    Chip,
};

QLabel* addLabel(QWidget* parent, const QString& name, QPoint place, const QString& text, const QFont& font,
                 const QColor& colour, LabelBack back = LabelBack::Transparent);

// Sets a label's text and size; a label shows only while it holds something, so that an empty chip never
// stands on the screen.
void setLabelText(QLabel* label, const QString& text);

QLineEdit* addTextBox(QWidget* parent, const QString& name, QRect place, const QString& text,
                      const QFont& font, const QColor& textColour, const QColor& backColour);

PictureButton* addPictureButton(QWidget* parent, const QString& name, QRect place, const QString& caption);
