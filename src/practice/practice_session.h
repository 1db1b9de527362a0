#pragma once

#include "history/practice_recorder.h"
#include "lesson_number.h"
#include "practice_count.h"
#include "practice_lesson.h"
#include "practice_view.h"

#include <QObject>
#include <QString>

struct Services;

// The course of a practice, apart from its screen: the lesson file and the lesson in it, the lesson's
// practice count, the run gathered for the learning record, and every settings write. The screen hands on the
// learner's actions; the session tells its view what to show. Each practice adds its own run, timers and
// view.
class PracticeSession : public QObject {
    Q_OBJECT
public:
    // `countSection` holds the practice's per-lesson count; `zeroCountShown` shows "0" where no count is
    // stored yet, instead of nothing. Runs go to the learning record as `kind`.
    PracticeSession(Services& services, PracticeKind kind, QString countSection, bool zeroCountShown,
                    PracticeView& view, QObject* parent);

    // The screen is built: the lesson file's opening is waited for, the clock shown, and why the file could
    // not be opened.
    void open();
    // The screen's first activation: restore the practice from the settings.
    void setUpOnce();
    // A key for the lesson box, whose text without its selection is `keptText`; false refuses it. Enter, with
    // the lesson file open, chooses the lesson.
    bool lessonBoxKey(const QString& keptText, QChar key);
    // The lesson box as the learner has typed it so far (chosen only with Enter or a start).
    void lessonBoxEdited(const QString& text);
    virtual void start() = 0;
    virtual void nextLesson();
    // The screen closes, by its own button or by the window system; only the first call counts.
    void leave();
    // 加入复习: the sentence in hand goes into review in this practice's skill (dictation 听, follow-reading
    // 说). False when no sentence has started or the history cannot take it.
    bool addSentenceToReview();
    // Where the keyboard belongs now.
    virtual KeyboardPlace keyboardHome() const = 0;

    bool canPractise() const { return lesson.isOpen() && lesson.isPositioned(); }
    const PracticeLesson& practiceLesson() const { return lesson; }
    LessonNumber lessonNumber() const { return chosenLesson; }

Q_SIGNALS:
    // A run could not be added to the learning record, for the reason given.
    void historyNotWritten(const QString& reason);

protected:
    virtual void setUp() = 0;
    // Shows, plays and times the lesson's current sentence.
    virtual void startSentence() = 0;
    // Starts the lesson just found at its first sentence.
    virtual void beginLesson() { startSentence(); }
    // A lesson that cannot start leaves nothing of the former one going.
    virtual void stopLesson() = 0;
    // Enter in the lesson box, with the lesson file open.
    virtual void lessonEntered() { startLesson(); }
    // What leaving stops and saves.
    virtual void finishLeaving() = 0;

    // The lesson count of the active series, and the "(1-N)" caption that shows it.
    void readSeriesCounts();
    // Puts a lesson number in the box, as if the learner had typed it.
    void setLessonBox(LessonNumber number, const QString& shown);
    void setLessonBox(LessonNumber number) { setLessonBox(number, lessonNumberText(number)); }
    // Finds the lesson in the box and shows its practice count, or the message why there is none.
    bool positionAtLesson();
    // The same for a lesson number kept from before: one this series does not have gives way to its first
    // lesson, without a refusal.
    bool positionAtStoredLesson();
    // Finds the lesson and starts it, or stops what was going.
    void startLesson();
    void moveToNextSentence();
    // The settings of the lesson being practised.
    QString lessonSetting(const QString& section) const;
    void saveLessonSetting(const QString& section, const QString& value);
    // For the learning record: a sentence of the chosen lesson starts (a run begins with the first), and the
    // lesson's last sentence is done.
    void recordSentenceStart();
    void recordLessonEnd(int score = 0);
    void showTimeOfDay();
    // After a sentence's model is played: the sound server may have gone away during practice (the players
    // find it again when it comes back); said once.
    void tellWhenSoundIsLost();

    Services& services;
    PracticeView& view;
    PracticeLesson lesson;
    PracticeCount practiceCount;
    PracticeRecorder recorder;

private:
    void tellWhenNoSoundCanBePlayed();
    static QString noSoundText();

    const PracticeKind kind;
    const QString countSection;
    const bool zeroCountShown;
    // The lesson box as last typed or set (its text only for the message that refuses it), and the lesson
    // last found from it.
    QString boxText = QStringLiteral("1");
    LessonNumber boxLesson = 1;
    LessonNumber chosenLesson;
    bool setUpDone = false;
    bool left = false;
    // A refused lesson number's message stays until a lesson is found.
    bool refusalShown = false;
    bool noSoundTold = false;
};
