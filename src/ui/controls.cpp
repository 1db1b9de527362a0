#include "controls.h"

#include "outlined_label.h"
#include "picture_button.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

QLabel* addLabel(QWidget* parent, const QString& name, QPoint place, const QString& text, const QFont& font,
                 const QColor& colour, LabelBack back) {
    QLabel* label = back == LabelBack::Outlined ? new OutlinedLabel(colour, parent) : new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    label->move(place);
    setLabelText(label, text);
    return label;
}

void setLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
    label->setVisible(!text.isEmpty());
}

void setMessageText(QLabel* label, const QString& text, QPoint home, const QRect& area) {
    label->setWordWrap(false);
    setLabelText(label, text);
    const int width = std::min(label->width(), area.width());
    if (width < label->width())
        label->setWordWrap(true);
    const int height = label->wordWrap() ? label->heightForWidth(width) : label->height();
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
    box->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid #004040; "
                                      "padding: 0px 2px; }")
                           .arg(textColour.name(), backColour.name()));
    return box;
}

PictureButton* addPictureButton(QWidget* parent, const QString& name, QRect place, const QString& caption) {
    auto* button = new PictureButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}
