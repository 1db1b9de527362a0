#include "app/main_menu.h"
#include "practice/typing_screen.h"
#include "support/practice_fixture.h"
#include "ui/picture_button.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>

namespace {

void sendMouse(QWidget* target, QEvent::Type type, QPoint inTarget, Qt::MouseButton button) {
    const QPointF global = target->mapToGlobal(QPointF(inTarget));
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(inTarget), global, type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Presses at `from` in the target, moves the pointer by `by` and lets go; answers how far the window moved.
QPoint drag(QWidget* target, QPoint from, QPoint by, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* window = target->window();
    const QPoint before = window->pos();
    sendMouse(target, QEvent::MouseButtonPress, from, button);
    // Each move is sent where the pointer now is in the target, which moves with the window.
    sendMouse(target, QEvent::MouseMove, from + by, button);
    sendMouse(target, QEvent::MouseButtonRelease, from + by - (window->pos() - before), button);
    return window->pos() - before;
}

} // namespace

class TestWindowDragging : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void practiceScreenMovesByItsBackground() {
        PracticeFixture<TypingScreen> screen(QList<QStringList>{{"Hi."}});
        TypingScreen* form = screen.open();
        QCOMPARE(drag(control(form, "background"), QPoint(790, 590), QPoint(30, -20)), QPoint(30, -20));
        // Not with another button, and never from a control.
        QCOMPARE(drag(control(form, "background"), QPoint(790, 590), QPoint(30, 20), Qt::RightButton),
                 QPoint());
        QCOMPARE(drag(control(form, TypingControls::start), QPoint(5, 5), QPoint(30, 20)), QPoint());
        // A text box's presses land on its viewport.
        QCOMPARE(drag(control<QAbstractScrollArea>(form, TypingControls::typing)->viewport(), QPoint(5, 5),
                      QPoint(30, 20)),
                 QPoint());
    }

    void menuMovesByItsBackground() {
        TestServices test;
        MainMenu menu(test.services);
        menu.show();
        QCOMPARE(drag(control(&menu, "Image1"), QPoint(400, 20), QPoint(-40, 25)), QPoint(-40, 25));
    }
};

QTEST_MAIN(TestWindowDragging)
#include "test_window_dragging.moc"
