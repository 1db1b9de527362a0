// A bare Qt window, the yardstick of the program's start-up: an empty 800 × 600 window that prints when it is
// first painted and then ends, or with --stay keeps running (for the memory measurement).

#include "paint_time.h"

#include <QApplication>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
public:
    explicit BareWindow(bool stay) : stay(stay) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (painted)
            return;
        painted = true;
        // Queued, so that this paint reaches the screen first.
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                printFirstPaintTime();
                if (!stay)
                    QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    }

private:
    bool stay;
    bool painted = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    BareWindow window(QCoreApplication::arguments().contains(QStringLiteral("--stay")));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
