#include "practice_screen.h"

#include "ui/artwork.h"
#include "ui/geometry.h"
#include "ui/screen_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>

namespace {

class HiddenCaretStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

void addStrip(QWidget* parent, const QString& name, QRect place) {
    auto* strip = new QLabel(parent);
    strip->setObjectName(name);
    strip->setGeometry(place);
    strip->setPixmap(Artwork::frameStrip(place.size()));
}

} // namespace

bool PracticeWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        becomeActive();
    else if (event->type() == QEvent::WindowDeactivate)
        active = false;
    return QWidget::event(event);
}

void PracticeWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QMetaObject::invokeMethod(this, &PracticeWindow::becomeActive, Qt::QueuedConnection);
}

void PracticeWindow::closeEvent(QCloseEvent* event) {
    if (!left) {
        left = true;
        leave();
    }
    QWidget::closeEvent(event);
}

// The first showing and the window system's activation that may follow it are one activation.
void PracticeWindow::becomeActive() {
    if (active)
        return;
    active = true;
    activated();
}

void setupPracticeWindow(QWidget* form, const QString& title) {
    setupScreenWindow(form, title, QColor(0x40, 0x40, 0x40));
    auto* background = new QLabel(form);
    background->setObjectName(QStringLiteral("background"));
    background->setGeometry(QRect(QPoint(0, 0), screenSize));
    background->setScaledContents(true);
    background->setPixmap(Artwork::practiceBackground());
    background->lower();
}

void addBoxFrame(QWidget* parent, QRect box, int thickness) {
    const QRect outer = box.adjusted(-thickness, -thickness, thickness, thickness);
    addStrip(parent, QStringLiteral("frameTop"), QRect(outer.left(), outer.top(), outer.width(), thickness));
    addStrip(parent, QStringLiteral("frameBottom"),
             QRect(outer.left(), box.bottom() + 1, outer.width(), thickness));
    addStrip(parent, QStringLiteral("frameLeft"), QRect(outer.left(), box.top(), thickness, box.height()));
    addStrip(parent, QStringLiteral("frameRight"),
             QRect(box.right() + 1, box.top(), thickness, box.height()));
}

void hideCaret(QLineEdit* box) {
    auto* style = new HiddenCaretStyle;
    style->setParent(box);
    box->setStyle(style);
}
