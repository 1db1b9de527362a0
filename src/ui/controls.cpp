/*
 * Builds the screens' labels, text boxes and buttons in one call each from a name, a place, a font
 * and colours, and keeps a label's text, size, visibility and accessible description in step.
 * addLabel goes through setLabelText, so a new label is already sized to its text and hidden while
 * empty. setMessageText builds on setLabelText to keep a message inside an area. The object name
 * each maker sets is how a screen finds its controls again.
 */
#include "controls.h"

#include "artwork.h"
#include "outlined_label.h"
#include "picture_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

QLabel* addLabel(QWidget* parent, const QString& name, QPoint place, const QString& text, const QFont& font,
                 const QColor& colour, LabelBack back) {
    // An OutlinedLabel paints its own letters in the colour given here. A plain QLabel takes the
    // colour from the style sheet below.
    QLabel* label = back == LabelBack::Outlined ? new OutlinedLabel(colour, parent) : new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    // A transparent background lets whatever the label lies on show around the letters.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    label->move(place);
    // The text is set after the font, so adjustSize measures it in the label's own font; an empty
    // text leaves the new label hidden.
    setLabelText(label, text);
    return label;
}

// Each pair is a control and a u"…" literal, so Chinese names reach the accessible name unchanged.
void nameControls(std::initializer_list<std::pair<QWidget*, const char16_t*>> named) {
    for (const auto& [control, name] : named)
        control->setAccessibleName(QString::fromUtf16(name));
}

void setLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    // A value named for a screen reader by what it is tells what it shows beside its name.
    if (!label->accessibleName().isEmpty())
        label->setAccessibleDescription(text);
    // Hiding an empty label below keeps an empty box from covering anything.
    label->adjustSize();
    label->setVisible(!text.isEmpty());
}

void setMessageText(QLabel* label, const QString& text, QPoint home, const QRect& area) {
    // Word wrap is turned off first, so setLabelText measures the text on one line; a wrap left on
    // by an earlier message would give a narrower, taller size.
    label->setWordWrap(false);
    setLabelText(label, text);
    const int width = std::min(label->width(), area.width());
    if (width < label->width())
        label->setWordWrap(true);
    // heightForWidth gives the height of the wrapped lines at the area's width; an OutlinedLabel
    // supplies its own, with room for the outline.
    const int height = label->wordWrap() ? label->heightForWidth(width) : label->height();
    // area.right() + 1 − width is the furthest left a label of that width may start and still end
    // inside the area. For an area 0 … 399 and a 250-pixel message at x 300, the message moves to
    // x 150. For a 600-pixel message, the width becomes 400, the text wraps, and the message
    // starts at x 0.
    const int left = std::clamp(home.x(), area.left(), area.right() + 1 - width);
    label->setGeometry(left, home.y(), width, height);
    // A message of many lines may reach over the control below it; it stays readable on top.
    label->raise();
}

QLineEdit* addTextBox(QWidget* parent, const QString& name, QRect place, const QString& text,
                      const QFont& font, const QColor& textColour, const QColor& backColour) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(font);
    // Both colours go into the style sheet, where the border and the padding are fixed.
    box->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid #004040; "
                                      "padding: 0px 2px; }")
                           .arg(textColour.name(), backColour.name()));
    return box;
}

PictureButton* addPictureButton(QWidget* parent, const QString& name, QRect place, const QString& caption) {
    // The button paints its caption itself, so only the place is given; no font is needed.
    auto* button = new PictureButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

QPushButton* addCommandButton(QWidget* parent, const QString& name, QRect place, const QString& caption,
                              const QFont& font) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The caption, which a screen reader would read, is set as the accessible name.
    button->setAccessibleName(caption);
    button->setGeometry(place);
    button->setFont(font);
    button->setCursor(Artwork::buttonPointer());
    // Enter presses it as Space does, outside a dialog too.
    button->setAutoDefault(true);
    // Keyboard focus shows as a dark ring, so that Tab can be followed.
    button->setStyleSheet(QStringLiteral("QPushButton { background: rgb(0, 192, 192); color: rgb(0, 32, 32);"
                                         " border: 1px solid rgb(0, 64, 64); border-radius: 3px; }"
                                         "QPushButton:hover { background: rgb(64, 216, 216); }"
                                         "QPushButton:pressed { background: rgb(0, 160, 160); }"
                                         "QPushButton:focus { border: 2px solid rgb(0, 32, 32); }"
                                         "QPushButton:disabled { background: rgb(96, 160, 160);"
                                         " color: rgb(32, 80, 80); }"));
    return button;
}
