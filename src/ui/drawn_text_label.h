#pragma once

#include <QLabel>
#include <QPixmap>

// A label whose text was drawn at build time: it holds the text, for screen readers and whatever reads
// labels, and shows the picture of it, so that showing it needs no font.
class DrawnTextLabel : public QLabel {
public:
    DrawnTextLabel(const QString& text, QPixmap picture, QWidget* parent);
    // Shows another text and its picture, sized to the picture.
    void setDrawnText(const QString& text, QPixmap picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture;
};
