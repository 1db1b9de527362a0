#pragma once

#include "app/main_menu.h"
#include "lesson_fixture.h"
#include "screen_driver.h"
#include "test_services.h"

#include <QSignalSpy>

// The main menu over a temporary program folder whose active series holds the given lessons.
struct MenuFixture {
    explicit MenuFixture(const QList<QStringList>& lessons) { writeActiveLessonFile(test.folder, lessons); }

    // Shows the menu and waits for its entry steps, which run after the showing handler.
    bool showMenu() {
        menu.showMenu();
        return entrySteps.wait(2000);
    }
    // Presses a menu button and answers the practice screen it opened.
    template <typename Screen> Screen* open(const char* button) {
        QTest::mousePress(control(&menu, button), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        settle();
        return openedScreen<Screen>();
    }

    TestServices test;
    MainMenu menu{test.services};
    QSignalSpy entrySteps{&menu, &MainMenu::entryStepsDone};
};
