#pragma once

#include "content/sentence_audio.h"
#include "history/practice_record.h"
#include "memory_model.h"
#include "practice/dictation_rules.h"
#include "practice/repetition_listener.h"
#include "review_queue.h"
#include "review_sentences.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <memory>

class MediaPlayer;
class ScreenTimer;
struct Services;

// Where the keyboard belongs in 复习: the answer box while a 听 item is typed, the button that goes on
// otherwise.
enum class ReviewPlace { AnswerBox, NextButton };

// What the review screen shows.
class ReviewView : public ListeningView {
public:
    // The item in hand: its skill (听 or 说), where its sentence stands, and how far the set has come.
    virtual void showItem(const QString& skill, const QString& place, const QString& progress) = 0;
    // 听: what has been typed so far; 说: the sentence to say after the model.
    virtual void showTyped(const QString& text) = 0;
    virtual void showSentence(const QString& text) = 0;
    // How the item went and when it comes back; empty takes it away.
    virtual void showVerdict(const QString& text) = 0;
    // A notice above the box (nothing due, sentences gone, the set done); empty takes it away.
    virtual void showMessage(const QString& text) = 0;
    // The caption of the button that goes on: 开始, 下一句 or 下一组.
    virtual void showNextCaption(const QString& caption) = 0;
    // Whether the item in hand can be taken out of review.
    virtual void enableRetire(bool enabled) = 0;
    virtual void moveKeyboardTo(ReviewPlace place) = 0;
};

// 复习: the items due today, most at risk first, in sets. A 听 item plays its sentence and takes it typed as
// dictation does (the same run, keys, replays and score); a 说 item plays it and listens as follow-reading
// does (the same listener and recogniser). Each item is graded as a practice run grades its sentences, its
// outcome stored at once in a transaction of its own, and its verdict shown with the day it comes back.
// Items whose sentence is gone are set aside and told once.
class ReviewSession : public QObject {
    Q_OBJECT
public:
    ReviewSession(Services& services, ReviewView& view, QObject* parent);
    ~ReviewSession() override;

    // Tells how many items are due, or that none is.
    void open();
    // 开始 / 下一句 / 下一组: the next item, once the one in hand is judged.
    void goOn();
    void typeKey(QChar key);
    // 不再复习: the item in hand leaves review.
    void retire();
    // The screen closes: nothing plays or listens any more, and every lesson file is let go.
    void leave();
    ReviewPlace keyboardHome() const;

Q_SIGNALS:
    // An outcome could not be stored in the history, for the reason given.
    void historyNotWritten(const QString& reason);

private:
    enum class Stage { Waiting, Typing, Listening, Scoring, Judged };

    bool loadSet();
    void startItem();
    void startTyping();
    void startSpeaking();
    void play();
    void replay();
    void endListening();
    void settleSpeaking();
    void judge(const PracticeRecord& record);
    void showJudged(const QString& verdict);
    void stopSound();
    QString itemKey(const DueItem& item) const;

    Services& services;
    ReviewView& view;
    const MemoryModel model;
    const int setSize;
    ReviewSentences sentences;
    SentenceAudio audio;
    std::unique_ptr<MediaPlayer> player;
    RepetitionListener* listener = nullptr;
    ScreenTimer* replayTimer = nullptr;
    ScreenTimer* listenTimer = nullptr;
    Stage stage = Stage::Waiting;
    // The set in hand with its sentences, and the item practised now.
    QList<DueItem> set;
    QList<ReviewSentence> setSentences;
    int current = -1;
    // Items judged or found gone while the screen is open: never offered again.
    QSet<QString> settled;
    DictationRun run;
    QList<WordMiss> misses;
    int replays = 0;
    QList<SpokenRepetition> spoken;
    bool left = false;
};
