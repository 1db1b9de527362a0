#pragma once

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"
#include "platform/web_pages.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Message boxes that are only recorded: "warning|title|text", "notice|title|text" or "question|title|text";
// a question is answered with `answer`.
class RecordingDialogs : public Dialogs {
public:
    void warning(const QString& title, const QString& text) override {
        shown << "warning|" + title + '|' + text;
    }
    void notice(const QString& title, const QString& text) override {
        shown << "notice|" + title + '|' + text;
    }
    bool question(const QString& title, const QString& text) override {
        shown << "question|" + title + '|' + text;
        return answer;
    }
    QStringList shown;
    bool answer = false;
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

class FixedClock : public Clock {
public:
    QTime currentTime() const override { return time; }
    QTime time{9, 30, 15};
};
