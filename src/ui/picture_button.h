#pragma once

#include <QAbstractButton>

// A button drawn as a picture with its caption; it looks pressed while held down, and a checkable one while
// it is checked. Enter presses it as Space does: down with the key, clicked when the key comes up.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QString& caption, QWidget* parent = nullptr);
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
