#include "first_paint_exit.h"

#include "app/form1.h"

#include <QEvent>

namespace {

class FirstPaintFilter : public QObject {
public:
    explicit FirstPaintFilter(Form1& menu) : QObject(&menu), menu(menu) { menu.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            menu.removeEventFilter(this);
            // Queued, so that this paint reaches the screen first.
            QMetaObject::invokeMethod(&menu, &Form1::quitProgram, Qt::QueuedConnection);
        }
        return false;
    }

private:
    Form1& menu;
};

} // namespace

void exitAfterFirstPaint(Form1& menu) {
    new FirstPaintFilter(menu);
}
