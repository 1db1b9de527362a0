#pragma once

#include <QAccessible>
#include <QLabel>

// A picture or text that reports pointer movement over it and presses of any mouse button. One that acts
// as a button or a link is reached by Tab, shows a ring while the keyboard has brought it the focus, is
// pressed by Enter and Space, and is announced with its role and name to assistive technology.
class PictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit PictureLabel(QWidget* parent = nullptr);

    // A button named by its caption, which its picture shows.
    void actAsButton(const QString& caption);
    // A link named by its text; called before the text is set, which announces the label as it stands.
    void actAsLink(const QString& text);
    // QAccessible::NoRole while it is only a picture.
    QAccessible::Role role() const { return accessibleRole; }
    // What a mouse press does, as the keyboard and assistive technology ask for it.
    void press();

Q_SIGNALS:
    void mouseMoved();
    void pressed();
    void clicked();
    // The keyboard brought it the focus.
    void focused();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void actAs(QAccessible::Role role, const QString& name);

    QAccessible::Role accessibleRole = QAccessible::NoRole;
    bool focusRingShown = false;
};
