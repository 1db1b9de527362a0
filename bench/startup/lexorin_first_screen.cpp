// Lexorin as the learner starts it, on a lesson folder holding the largest series: right after the menu's
// first paint 口语练习 is pressed, and the time from the press to the follow-reading screen's first paint
// with its lesson found is printed as "screen-ready-ms N"; then the program ends as by 退出. Everything the
// first practice screen loads (the audio module, the lesson-file library) is loaded within that time. With
// --write-largest-series FILE it only writes that series' lesson file.

#include "app/lexorin_app.h"
#include "app/main_menu.h"
#include "practice/follow_reading_screen.h"
#include "support/largest_series.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <cstdio>
#include <cstring>

namespace {

class FirstScreenTimer : public QObject {
public:
    explicit FirstScreenTimer(MainMenu& menu) : QObject(&menu), menu(menu) { menu.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        if (watched == &menu) {
            menu.removeEventFilter(this);
            // Queued, so that the menu's paint reaches the screen first.
            QMetaObject::invokeMethod(this, &FirstScreenTimer::pressFollowReading, Qt::QueuedConnection);
        } else if (QWidget* screen = readyScreen(watched)) {
            qApp->removeEventFilter(this);
            practiceScreen = screen;
            QMetaObject::invokeMethod(this, &FirstScreenTimer::report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void pressFollowReading() {
        qApp->installEventFilter(this);
        pressed.start();
        QTest::mouseClick(menu.findChild<QWidget*>(QStringLiteral("Image6")), Qt::LeftButton);
    }

    // Painted, as a whole or in part, with the count of the lesson shown: the lesson has been found.
    static QWidget* readyScreen(QObject* watched) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* screen = widget ? qobject_cast<FollowReadingScreen*>(widget->window()) : nullptr;
        return screen && !screen->findChild<QLabel*>(QStringLiteral("Label6"))->text().isEmpty() ? screen
                                                                                                 : nullptr;
    }

    void report() {
        std::printf("screen-ready-ms %.1f\n", double(pressed.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        // As 返回 and then 退出: the menu ends once it is back.
        connect(&menu, &MainMenu::entryStepsDone, &menu, &MainMenu::quitProgram);
        practiceScreen->close();
    }

    MainMenu& menu;
    QElapsedTimer pressed;
    QWidget* practiceScreen = nullptr;
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], "--write-largest-series") == 0) {
        return writeLessonFile(QString::fromLocal8Bit(argv[2]), QStringLiteral(LEXORIN_LESSON_PASSWORD),
                               largestSeriesRows(24000))
                   ? 0
                   : 1;
    }
    return runLexorin(argc, argv, [](MainMenu& menu) { new FirstScreenTimer(menu); });
}
