#pragma once

#include <QLabel>
#include <QPixmap>

// A label whose text was drawn at build time: it holds the text, for screen readers and whatever reads
// labels, and shows the picture of it, so that showing it needs no font.
class DrawnTextLabel : public QLabel {
public:
    DrawnTextLabel(const QString& text, QPixmap picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture;
};
