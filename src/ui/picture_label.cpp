/*
 * Gives a QLabel signals for mouse moves, presses and releases, and lets it act as a button or a
 * link for the keyboard and for assistive technology. actAs installs an accessibility factory
 * once. The factory gives each PictureLabel with a role an interface whose press action calls
 * press(). press() emits pressed and clicked, as a mouse press followed by a release inside the
 * label would. The focus ring appears only while Tab or Backtab brought the focus.
 */
#include "picture_label.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Announced as what it acts as, and pressed by a screen reader's "press" as by the mouse.
class AccessiblePictureLabel : public QAccessibleWidget {
public:
    // The stored role is passed on, so the label is announced as a button or a link rather than as
    // static text.
    explicit AccessiblePictureLabel(PictureLabel* label) : QAccessibleWidget(label, label->role()) {}

    QStringList actionNames() const override {
        // The press action comes first, as the label's main action.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name == pressAction())
            static_cast<PictureLabel*>(widget())->press();
        else
            QAccessibleWidget::doAction(name);
    }
};

// The factory is asked for each object. It returns nullptr for anything else, and for a label with
// no role, so Qt falls back to its own interface.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    auto* label = qobject_cast<PictureLabel*>(object);
    if (className == u"PictureLabel" && label && label->role() != QAccessible::NoRole)
        return new AccessiblePictureLabel(label);
    return nullptr;
}

// The pale pink of a highlighted menu caption, clear on the dark menu and on the teal screens alike.
const QColor focusRingColour(234, 192, 172);

} // namespace

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {
    // Mouse tracking makes mouseMoved fire with no button held.
    setMouseTracking(true);
}

void PictureLabel::actAsButton(const QString& caption) {
    actAs(QAccessible::Button, caption);
}

void PictureLabel::actAsLink(const QString& text) {
    actAs(QAccessible::Link, text);
}

void PictureLabel::actAs(QAccessible::Role role, const QString& name) {
    // The static initializer runs on the first actAs call only, so the factory is installed once
    // however many labels act; a program whose labels never act never installs it.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    accessibleRole = role;
    setAccessibleName(name);
    // StrongFocus lets Tab and a click both give it the focus.
    setFocusPolicy(Qt::StrongFocus);
}

void PictureLabel::press() {
    Q_EMIT pressed();
    Q_EMIT clicked();
}

void PictureLabel::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT mouseMoved();
    QLabel::mouseMoveEvent(event);
}

void PictureLabel::mousePressEvent(QMouseEvent* event) {
    // Accepting the event keeps the press from reaching the parent widget.
    event->accept();
    Q_EMIT pressed();
}

void PictureLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A release outside the label is not a click, so dragging off cancels it.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void PictureLabel::keyPressEvent(QKeyEvent* event) {
    const bool pressKey =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // A label with no role keeps QLabel's key handling. Repeats are ignored, so a held key presses
    // once.
    if (accessibleRole == QAccessible::NoRole || !pressKey || event->isAutoRepeat()) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    press();
}

// Only the keyboard's focus shows: a window that gets the focus on activation shows no ring.
void PictureLabel::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason)
        return;
    focusRingShown = true;
    update();
    Q_EMIT focused();
}

void PictureLabel::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    // Any loss of focus clears the ring, however the focus had come.
    focusRingShown = false;
    update();
}

void PictureLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!focusRingShown)
        return;
    QPainter painter(this);
    painter.setPen(QPen(focusRingColour, 2));
    // The 2-pixel pen is centred on the stroke, so moving the rectangle in by 1 keeps the whole
    // ring inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
