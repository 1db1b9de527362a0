#pragma once

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"
#include "platform/web_pages.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <functional>

// Message boxes that are only recorded: "warning|title|text", "notice|title|text" or "question|title|text";
// a question is answered with `answer`.
class RecordingDialogs : public Dialogs {
public:
    void warning(const QString& title, const QString& text) override {
        shown << "warning|" + title + '|' + text;
    }
    void notice(const QString& title, const QString& text) override {
        shown << "notice|" + title + '|' + text;
        if (whileNoticeOpen)
            whileNoticeOpen();
    }
    bool question(const QString& title, const QString& text) override {
        shown << "question|" + title + '|' + text;
        return answer;
    }
    QStringList shown;
    bool answer = false;
    // What happens while a notice is open, before the learner closes it: a real box runs the event loop.
    std::function<void()> whileNoticeOpen;
};

class RecordingWebPages : public WebPages {
public:
    void openPage(const QUrl& address) override { opened << address; }
    QList<QUrl> opened;
};

class RecordingPointer : public Pointer {
public:
    void hide() override { hidden = true; }
    void show() override { hidden = false; }
    bool isHidden() const override { return hidden; }

private:
    bool hidden = false;
};

// A clock standing at `moment` (local time), moved on by `elapsed` when it is given one, such as the virtual
// timers' time.
class FixedClock : public Clock {
public:
    QDateTime now() const override { return moment.addMSecs(elapsed ? elapsed() : 0); }
    QDateTime moment{QDate(2026, 6, 1), QTime(9, 30, 15)};
    std::function<qint64()> elapsed;
};
