/*
 * Runs a dictation lesson, driven by a replay timer and by the learner's keys. Each sentence plays
 * once, and the timer is then set to the recording's length plus the pause; each timeout replays
 * the sentence and charges the run. Every key goes through the run and the recorder before the box
 * is redrawn. A completed sentence leads to the next one, and the last leads to finishLesson. That
 * method saves the lesson, the count and any better score, may store the next lesson, and then
 * records the end of the run.
 */
#include "dictation_session.h"

#include "platform/pointer.h"
#include "platform/screen_timer.h"
#include "platform/services.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

namespace {
// Hands a key to the run and tells the recorder the key expected and, for a wrong one, the word it belongs
// to.
void typeRecorded(DictationRun& run, PracticeRecorder& recorder, QChar key) {
    // Read before typeKey moves the run on; read afterwards, these would describe the next
    // character instead of the one this key was aimed at.
    const QString sentence = run.sentenceText();
    const qsizetype position = run.sentencePosition();
    const QString expected = run.expectedKey();
    const bool right = run.typeKey(key);
    recorder.keyTyped(expected, key, right);
    if (!right)
        recorder.wordMissed(sentence, position);
}
} // namespace

DictationSession::DictationSession(Services& services, DictationView& view, QObject* parent)
    : PracticeSession(services, PracticeKind::Dictation, Sections::dictationCount, false, view, parent),
      dictationView(view) {
    replayTimer = services.timers.createTimer(this);
    replayTimer->setObjectName(QStringLiteral("replayTimer"));
    connect(replayTimer, &ScreenTimer::timeout, this, &DictationSession::replay);
}

void DictationSession::setUp() {
    readSeriesCounts();
    lesson.stopPlayback();
    replayTimer->setEnabled(false);
    const QString resumeAt = services.settings.getSetting(Sections::dictationLesson, singleKey);
    if (!resumeAt.isEmpty())
        setLessonBox(readLessonNumber(resumeAt), resumeAt);
    // Every series shares the stored lesson, which this one may not have.
    if (lesson.isOpen() && positionAtStoredLesson())
        showLessonRecord();
    const QString pause = services.settings.getSetting(Sections::dictationPause, singleKey);
    if (!pause.isEmpty()) {
        // A stored value outside 0 to 30, such as 45, is clamped to 30 to fit the slider, and int
        // drops any fraction.
        pauseSeconds = int(std::clamp(numberFromText(pause), 0.0, 30.0));
        // The screen blocks the slider's signal while showing this value, so the value is not
        // saved back.
        dictationView.showPauseSeconds(pauseSeconds);
    }
    if (lesson.isOpen() && lesson.isPositioned())
        view.showMessage(QString());
}

KeyboardPlace DictationSession::keyboardHome() const {
    // A running lesson keeps the keyboard in the answer box. Otherwise it goes to the start button
    // once a lesson is positioned, and to the lesson box when none is.
    if (run.isRunning())
        return KeyboardPlace::AnswerBox;
    return lesson.isPositioned() ? KeyboardPlace::StartButton : KeyboardPlace::LessonBox;
}

void DictationSession::start() {
    if (lesson.isOpen())
        startLesson();
}

void DictationSession::showLessonRecord() {
    dictationView.showLessonRecord(shownNumberText(lessonSetting(Sections::dictationRecord)));
}

void DictationSession::beginLesson() {
    showLessonRecord();
    run.startSentence(lesson.sentence());
    playCurrentSentence();
    services.pointer.hide();
}

void DictationSession::startSentence() {
    run.nextSentence(lesson.sentence());
    playCurrentSentence();
}

void DictationSession::stopLesson() {
    replayTimer->setEnabled(false);
    run.stop();
}

// What every sentence's start shows and plays, once the run has begun it.
void DictationSession::playCurrentSentence() {
    replayTimer->setEnabled(false);
    lesson.stopPlayback();
    view.showProgress(lesson.progressLine());
    view.moveKeyboardTo(KeyboardPlace::AnswerBox);
    dictationView.showTyped(run.boxText());
    lesson.playSentence();
    tellWhenSoundIsLost();
    // A recording of 4000 ms with a 6 s pause gives a 10000 ms interval. When the length is 0 or
    // less, the timer keeps the interval it already had.
    if (const qint64 length = lesson.recordingLength(); length > 0)
        replayTimer->setInterval(int(length) + pauseSeconds * 1000);
    replayTimer->setEnabled(true);
    lesson.countStart();
    recordSentenceStart();
}

void DictationSession::typeKey(QChar key) {
    if (!run.isRunning())
        return;
    // Only when the run is going; the box is redrawn after every key, right or wrong, because a
    // third wrong key also changes it.
    typeRecorded(run, recorder, key);
    dictationView.showTyped(run.boxText());
    if (!run.sentenceComplete())
        return;
    if (lesson.onLastSentence())
        finishLesson();
    else
        moveToNextSentence();
}

void DictationSession::replay() {
    run.replayed();
    recorder.replayed();
    lesson.replaySentence();
}

void DictationSession::finishLesson() {
    replayTimer->setEnabled(false);
    lesson.stopPlayback();
    run.stop();
    const int finished = lessonNumber().value_or(0);
    services.settings.saveSetting(Sections::dictationLesson, singleKey, signBlankNumberText(finished));
    // The count raised by one is saved at once, before anything is shown.
    const QString count = practiceCount.after(1);
    saveLessonSetting(Sections::dictationCount, count);
    view.moveKeyboardTo(KeyboardPlace::BackButton);
    services.pointer.show();
    const int score = run.score();
    dictationView.showScore(plainNumberText(score));
    const QString best = lessonSetting(Sections::dictationRecord);
    // An empty best means no score yet. Only a strictly higher score replaces the best, so a tie
    // keeps the stored one.
    if (best.isEmpty() || score > numberFromText(best))
        saveLessonSetting(Sections::dictationRecord, plainNumberText(score));
    // The lesson just finished stays on show with its new count and best score until the next one starts.
    practiceCount.load(count);
    view.showPracticeCount(practiceCount.shownText());
    showLessonRecord();
    // The box moves to the lesson that follows the finished one, based on the series' lesson
    // count.
    setLessonBox(lessonAfter(finished, lesson.lessonCountNumber()));
    view.moveKeyboardTo(KeyboardPlace::StartButton);
    view.showMessage(dictationVerdict(score));
    // A score of 80 to 89 replaces the lesson just stored with the next one. After the series'
    // last lesson it goes back to 1, so finishing 324 of 324 stores "1". Any other score leaves
    // the finished lesson stored, so the next visit repeats it.
    if (scoreMovesOn(score)) {
        const bool last = finished == lesson.lessonCountNumber();
        services.settings.saveSetting(Sections::dictationLesson, singleKey,
                                      last ? QStringLiteral("1") : signBlankNumberText(finished + 1));
    }
    // After the progress the learner relies on: a kill in between loses the record of the run, not the count.
    recordLessonEnd(score);
}

void DictationSession::pauseOrContinue() {
    if (!run.isRunning())
        return;
    // An enabled timer means the replays are running, so this press pauses them.
    if (replayTimer->isEnabled()) {
        replayTimer->setEnabled(false);
        lesson.stopPlayback();
        return;
    }
    replayTimer->setEnabled(true);
    // Continuing goes through replay, so it counts as a replay and costs 3 points once the two
    // free ones are used.
    replay();
}

void DictationSession::setPauseSeconds(int seconds) {
    pauseSeconds = seconds;
    services.settings.saveSetting(Sections::dictationPause, singleKey, plainNumberText(seconds));
    // The interval is set even when the recording length is 0, and the pause alone is then used.
    replayTimer->setInterval(seconds * 1000 + int(lesson.recordingLength()));
}

void DictationSession::finishLeaving() {
    // Stops the timer, so no replay fires after the learner has left.
    replayTimer->setEnabled(false);
}
