// A bare Qt window, the yardstick of the program's start-up: an empty 800 × 600 window that ends the program
// right after it is first painted.

#include <QApplication>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        // Queued, so that this paint reaches the screen first.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    BareWindow window;
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
