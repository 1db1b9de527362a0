/*
 * Carries a practice through its lesson file: opening and one-time set-up, the lesson box's keys,
 * finding a lesson with its stored practice count, moving through sentences while the recorder
 * gathers the run, and leaving. The session reports to the view and never touches controls, and
 * each practice fills in its own steps through the pure virtual hooks. The setUpDone and left
 * flags make set-up and leaving happen once.
 */
#include "practice_session.h"

#include "box_filters.h"
#include "content/media_player.h"
#include "platform/clock.h"
#include "platform/pointer.h"
#include "platform/services.h"
#include "review/review_grades.h"
#include "review/review_item.h"
#include "review/review_store.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

PracticeSession::PracticeSession(Services& services, PracticeKind kind, QString countSection,
                                 bool zeroCountShown, PracticeView& view, QObject* parent)
    : QObject(parent), services(services), view(view), lesson(services),
      recorder(
          services.historyFile, services.clock,
          [this](HistoryTrouble trouble) { Q_EMIT historyNotWritten(troubleText(trouble)); },
          services.historyStep),
      kind(kind), countSection(std::move(countSection)), zeroCountShown(zeroCountShown) {}

void PracticeSession::open() {
    lesson.finishOpening();
    showTimeOfDay();
    if (!lesson.isOpen())
        view.showMessage(lesson.openErrorMessage());
}

void PracticeSession::setUpOnce() {
    if (setUpDone)
        return;
    setUpDone = true;
    setUp();
    tellWhenNoSoundCanBePlayed();
}

bool PracticeSession::lessonBoxKey(const QString& keptText, QChar key) {
    if (!BoxFilters::lessonBoxAccepts(keptText, key))
        return false;
    // Any key the filter accepts is taken, but Enter chooses the lesson only with the file open,
    // so lessonEntered never runs without one.
    if (key == BoxFilters::enter && lesson.isOpen()) {
        lessonBoxEdited(keptText);
        lessonEntered();
    }
    return true;
}

void PracticeSession::lessonBoxEdited(const QString& text) {
    boxText = text;
    boxLesson = readLessonNumber(text);
}

bool PracticeSession::addSentenceToReview() {
    // Only dictation and follow-reading have a review skill, and any other kind returns false
    // before the history is touched.
    const QString skill = kind == PracticeKind::Dictation       ? listeningSkill
                          : kind == PracticeKind::FollowReading ? speakingSkill
                                                                : QString();
    if (skill.isEmpty() || !canPractise() || lesson.playCounter() == 0)
        return false;
    const SentenceOutcome added{
        lesson.sentenceIndex() + 1,   lesson.sentence(), skill,
        services.clock.now().toUTC(), addedByHand,       QStringLiteral("added by hand")};
    HistoryTrouble trouble = HistoryTrouble::None;
    // With no lesson chosen, 0 goes in as the lesson number, as it does for the settings reads and
    // writes below.
    if (storeReviewOutcome(services.historyFile, perSeriesKey(services.settings), chosenLesson.value_or(0),
                           added, &trouble))
        return true;
    Q_EMIT historyNotWritten(troubleText(trouble));
    return false;
}

void PracticeSession::nextLesson() {
    if (!lesson.isOpen())
        return;
    lesson.stopPlayback();
    // The following number is put in the box as if typed, then found and started, or refused.
    setLessonBox(lessonAfter(boxLesson, lesson.lessonCountNumber()));
    startLesson();
}

void PracticeSession::leave() {
    if (left)
        return;
    left = true;
    recorder.abandon();
    services.pointer.show();
    // finishLeaving runs before the lesson is closed, so what it stops and saves can still reach
    // the lesson.
    finishLeaving();
    lesson.close();
}

void PracticeSession::readSeriesCounts() {
    lesson.readSeriesCounts();
    view.showLessonRange(QStringLiteral("(1-") + lesson.lessonCount() + u')');
}

void PracticeSession::setLessonBox(LessonNumber number, const QString& shown) {
    boxText = shown;
    boxLesson = number;
    view.showLessonNumber(shown);
}

// Finding a lesson ends the run of the one before; a run left after a sentence or more is still recorded.
bool PracticeSession::positionAtLesson() {
    recorder.abandon();
    // Taken even when the number is refused, so lessonSetting reads under the refused number until
    // another is found.
    chosenLesson = boxLesson;
    if (!lesson.positionAtLesson(boxLesson)) {
        view.showMessage(lesson.missingLessonMessage(boxText));
        refusalShown = true;
        view.selectLessonNumber();
        // A refused lesson leaves no count or progress from the lesson before.
        practiceCount.clear();
        view.showPracticeCount(QString());
        view.showProgress(QString());
        return false;
    }
    // Only a refusal is wiped here, so any other message on show stays.
    if (refusalShown) {
        refusalShown = false;
        view.showMessage(QString());
    }
    practiceCount.load(lessonSetting(countSection));
    const QString shown = practiceCount.shownText();
    // With no count stored, the box shows "0" if zeroCountShown is set, else stays blank.
    view.showPracticeCount(shown.isEmpty() && zeroCountShown ? QStringLiteral("0") : shown);
    return true;
}

bool PracticeSession::positionAtStoredLesson() {
    if (!lesson.positionAtLesson(boxLesson)) {
        // A falsy first lesson leaves the box as it was, and positionAtLesson then refuses it.
        if (const LessonNumber first = lesson.firstLesson())
            setLessonBox(first);
    }
    return positionAtLesson();
}

void PracticeSession::startLesson() {
    if (positionAtLesson())
        beginLesson();
    else
        stopLesson();
}

void PracticeSession::moveToNextSentence() {
    // The finished sentence is counted before playback stops and the index moves on.
    recorder.sentenceDone();
    lesson.stopPlayback();
    lesson.moveToNextSentence();
    startSentence();
}

QString PracticeSession::lessonSetting(const QString& section) const {
    return getLessonSetting(services.settings, section, chosenLesson.value_or(0));
}

void PracticeSession::saveLessonSetting(const QString& section, const QString& value) {
    services.settings.saveSetting(section, perLessonKey(services.settings, chosenLesson.value_or(0)), value);
}

void PracticeSession::recordSentenceStart() {
    // The first sentence started opens the run; later ones only add to it.
    if (!recorder.isRecording())
        recorder.begin(kind, perSeriesKey(services.settings), chosenLesson.value_or(0));
    recorder.sentenceStarted(lesson.sentenceIndex() + 1, lesson.sentence());
}

void PracticeSession::recordLessonEnd(int score) {
    recorder.sentenceDone();
    recorder.finish(score);
}

QString PracticeSession::noSoundText() {
    return QStringLiteral("这台电脑现在无法播放声音（没有声音服务或声卡），听不到课文录音。");
}

void PracticeSession::showTimeOfDay() {
    view.showStartTime(services.clock.timeOfDayText());
}

void PracticeSession::tellWhenSoundIsLost() {
    if (!noSoundTold && !services.players.soundOutputAvailable()) {
        noSoundTold = true;
        view.showSoundLost(noSoundText());
    }
}

// Said once, as the screen opens: without it the learner waits for a recording that never comes.
void PracticeSession::tellWhenNoSoundCanBePlayed() {
    // Not said over an open error or a refusal, and sets noSoundTold so tellWhenSoundIsLost never
    // repeats it.
    if (lesson.isOpen() && !refusalShown && !services.players.soundOutputAvailable()) {
        noSoundTold = true;
        view.showMessage(noSoundText());
    }
}
