#pragma once

#include <QLabel>

// A label whose letters carry a dark outline, so bright text stays readable on a light background without
// a box that would cover anything beside it.
class OutlinedLabel : public QLabel {
    Q_OBJECT
public:
    OutlinedLabel(const QColor& textColour, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // With word wrap on, the text breaks anywhere and takes as many lines as the width asks for: a message
    // may hold a long number.
    bool hasHeightForWidth() const override { return wordWrap(); }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textFlags() const;
    QColor textColour;
};
