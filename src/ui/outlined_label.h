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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor textColour;
};
