#pragma once

#include <QLabel>

// A picture or text that reports pointer movement over it and presses of any mouse button.
class PictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit PictureLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void mouseMoved();
    void pressed();
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
