#pragma once

#include "lesson_fixture.h"
#include "platform/screen_timer.h"
#include "session_views.h"
#include "test_services.h"

#include <memory>

// A practice session on a small lesson file, with virtual time, recording players that report 2 s, a clock
// that moves with the virtual time, and a view that keeps what it was shown.
template <typename Session, typename View> struct SessionFixture {
    explicit SessionFixture(const QList<QStringList>& lessons, bool normalSpeed = true,
                            const QString& seriesCode = QStringLiteral("4001")) {
        writeActiveLessonFile(test.folder, lessons, normalSpeed, seriesCode);
        test.players.lengths().defaultLength = 2000;
        test.clock.elapsed = [this] { return test.timers.now(); };
    }

    // Makes the session and sets it up, as a screen's first activation does.
    Session& open() {
        session = std::make_unique<Session>(test.services, view, nullptr);
        session->lessonBoxEdited(view.lessonNumber);
        session->open();
        session->setUpOnce();
        return *session;
    }
    // The learner types a lesson number in the box, and then presses Enter.
    void editLesson(const QString& number) {
        view.lessonNumber = number;
        session->lessonBoxEdited(number);
    }
    void enterLesson(const QString& number) {
        editLesson(number);
        session->lessonBoxKey(number, u'\r');
    }
    void type(const QString& keys) {
        for (QChar key : keys)
            session->typeKey(key);
    }

    QString setting(const QString& section, const QString& key) const {
        return test.folder.settings.getSetting(section, key);
    }
    void store(const QString& section, const QString& key, const QString& value) {
        test.folder.settings.saveSetting(section, key, value);
    }
    // The sentence player is the first player a session makes.
    const MediaPlayerLog& player() const { return test.players.log(0); }
    int plays() const { return int(player().calls.count("play")); }
    QByteArray playing() const { return player().openedContents.last(); }
    // One of the session's timers, by the name it gives it.
    ScreenTimer* timer(const char* name) const {
        auto* found = session->template findChild<ScreenTimer*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no timer named %s", name);
        return found;
    }

    TestServices test;
    View view;
    std::unique_ptr<Session> session;
};

using TypingFixture = SessionFixture<TypingSession, RecordedTypingView>;
using DictationFixture = SessionFixture<DictationSession, RecordedDictationView>;
using FollowReadingFixture = SessionFixture<FollowReadingSession, RecordedFollowReadingView>;
