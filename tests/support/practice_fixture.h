#pragma once

#include "lesson_fixture.h"
#include "screen_driver.h"
#include "test_services.h"

#include <memory>

// A practice screen on a small lesson file, with virtual time and recording players that report 2 s.
template <typename Screen> struct PracticeFixture {
    explicit PracticeFixture(const QList<QStringList>& lessons, bool normalSpeed = true,
                             const QString& seriesCode = QStringLiteral("4001")) {
        writeActiveLessonFile(test.folder, lessons, normalSpeed, seriesCode);
        test.players.lengths().defaultLength = 2000;
    }

    // Makes the screen and lets its first activation run.
    Screen* open() {
        form = std::make_unique<Screen>(test.services);
        form->show();
        settle();
        return form.get();
    }

    QString setting(const QString& section, const QString& key) const {
        return test.folder.settings.getSetting(section, key);
    }
    void store(const QString& section, const QString& key, const QString& value) {
        test.folder.settings.saveSetting(section, key, value);
    }
    QString label(const char* name) const { return labelText(form.get(), name); }
    // The sentence player is the first player a screen makes.
    const MediaPlayerLog& player() const { return test.players.log(0); }
    int plays() const { return int(player().calls.count("play")); }
    QByteArray playing() const { return player().openedContents.last(); }

    TestServices test;
    std::unique_ptr<Screen> form;
};
