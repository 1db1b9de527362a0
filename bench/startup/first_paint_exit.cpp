/*
 * Watches only the menu's paint events. The filter is a child of the menu, so it lives as long as
 * the menu does. At the first paint it removes itself and lets that paint go on by returning
 * false, and it queues the time print and the quit so they run after the paint.
 */
#include "first_paint_exit.h"

#include "app/main_menu.h"
#include "paint_time.h"

#include <QEvent>

namespace {

class FirstPaintFilter : public QObject {
public:
    explicit FirstPaintFilter(MainMenu& menu) : QObject(&menu), menu(menu) { menu.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            menu.removeEventFilter(this);
            // Queued, so that this paint reaches the screen first.
            QMetaObject::invokeMethod(
                &menu,
                [menu = &menu] {
                    printFirstPaintTime();
                    menu->quitProgram();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    MainMenu& menu;
};

} // namespace

void exitAfterFirstPaint(MainMenu& menu) {
    new FirstPaintFilter(menu);
}
