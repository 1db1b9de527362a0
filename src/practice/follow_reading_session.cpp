#include "follow_reading_session.h"

#include "content/microphone.h"
#include "kept_voices.h"
#include "platform/pointer.h"
#include "platform/screen_timer.h"
#include "platform/services.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

#include <algorithm>

FollowReadingSession::FollowReadingSession(Services& services, FollowReadingView& view, QObject* parent)
    : PracticeSession(services, PracticeKind::FollowReading, Sections::followReadingCount, true, view,
                      parent),
      followView(view), ownVoice(services.players, ownVoicePath(services.lessonFolder)) {
    listener = new RepetitionListener(services.players, services.timers, view, this);
    connect(listener, &RepetitionListener::repetitionScored, this,
            [this](const SpokenRepetition& repetition) { recorder.sentenceSpoken(repetition); });
    connect(listener, &RepetitionListener::scoringDone, this, [this] { recorder.release(); });
    // The last pause is heard to its end after the drill when the sound system delivers it late.
    connect(listener, &RepetitionListener::repetitionKept, this, [this] {
        if (!drillRunning())
            showRepetitionsKept();
    });
    advanceTimer = services.timers.createTimer(this);
    repeatTimer = services.timers.createTimer(this);
    advanceTimer->setObjectName(QStringLiteral("advanceTimer"));
    repeatTimer->setObjectName(QStringLiteral("repeatTimer"));
    connect(advanceTimer, &ScreenTimer::timeout, this, &FollowReadingSession::advanceTick);
    connect(repeatTimer, &ScreenTimer::timeout, this, &FollowReadingSession::replayTick);
}

void FollowReadingSession::setUp() {
    const QString series = perSeriesKey(services.settings);
    const auto stored = [&](const QString& section) { return services.settings.getSetting(section, series); };
    if (const QString lessonText = stored(Sections::followReadingLesson); !lessonText.isEmpty())
        setLessonBox(readLessonNumber(lessonText), lessonText);
    if (const QString plays = stored(Sections::followReadingPlays); !plays.isEmpty())
        followView.showReadTimes(readTimes = plays);
    if (const QString repeats = stored(Sections::followReadingRepeats); !repeats.isEmpty())
        followView.showFollowTimes(followTimes = repeats);
    readSeriesCounts();
    advanceTimer->setEnabled(false);
    repeatTimer->setEnabled(false);
    if (lesson.isOpen() && positionAtLesson() && lessonNumber())
        takeKeptRepetitions(*lessonNumber());
}

// Coming back to the lesson left last, its repetitions can be played back again.
void FollowReadingSession::takeKeptRepetitions(int lessonShown) {
    const QList<KeptRepetition> kept =
        services.keptVoices.take(perSeriesKey(services.settings), lessonShown, lesson.lessonSentences());
    if (kept.isEmpty())
        return;
    listener->restore(kept);
    repeatedLesson = lessonShown;
    showRepetitionsKept();
}

// Nothing is typed here: the keyboard rests on the start button, or on the lesson box when the lesson in it
// cannot be practised.
KeyboardPlace FollowReadingSession::keyboardHome() const {
    return canPractise() ? KeyboardPlace::StartButton : KeyboardPlace::LessonBox;
}

void FollowReadingSession::start() {
    if (canPractise())
        beginLesson();
}

// A lesson started afresh forgets the repetitions of the one before; the recogniser learns its words while
// the first model plays.
void FollowReadingSession::beginLesson() {
    if (lesson.playCounter() == 0)
        listener->forget();
    repeatedLesson = lessonNumber();
    listener->prepare(lesson.lessonSentences());
    listener->startDrill();
    startSentence();
}

void FollowReadingSession::startSentence() {
    ownVoice.stop();
    followView.enableOwnPlayback(false);
    lesson.stopPlayback();
    view.showProgress(lesson.progressLine());
    advanceTimer->setEnabled(false);
    repeatTimer->setEnabled(false);
    followView.showSentence(lesson.sentenceShown());
    const QByteArray model = lesson.playSentence();
    settleReadCount();
    setTimerIntervals();
    repeatTimer->setEnabled(true);
    advanceTimer->setEnabled(true);
    lesson.countStart();
    recordSentenceStart();
    recorder.setFollowCounts(int(numberFromText(readTimes)), int(numberFromText(followTimes)));
    services.pointer.hide();
    sentenceHeard = {lesson.sentenceIndex(), lesson.sentence(), lesson.sentenceShown(), model};
    listenAfterModel();
    // After the listener has cleared the last sentence's verdict from the line the notice goes to.
    tellWhenSoundIsLost();
}

void FollowReadingSession::replayTick() {
    lesson.replaySentence();
    listenAfterModel();
}

// The pauses after each play of the model are the learner's: 跟读遍数 repetitions in them.
void FollowReadingSession::listenAfterModel() {
    const double repetitions = std::clamp(numberFromText(followTimes), 0.0, 1000.0);
    listener->modelStarted(sentenceHeard, modelLength, timing.repeatInterval - modelLength, int(repetitions));
}

// Fewer plays than one (an emptied box, or a count an older version stored) would leave no time before the
// next sentence, which then never came: the sentence is heard once, and the box says so.
void FollowReadingSession::settleReadCount() {
    if (!(numberFromText(readTimes) >= 1))
        followView.showReadTimes(readTimes = QStringLiteral("1"));
}

// A recording that cannot be played still leaves the learner time to read the sentence aloud.
void FollowReadingSession::setTimerIntervals() {
    modelLength = lesson.recordingLength();
    if (modelLength <= 0)
        modelLength = estimatedSpeechLength(lesson.sentence());
    timing = followTiming(modelLength, lesson.normalSpeed(), numberFromText(followTimes),
                          numberFromText(readTimes));
    repeatTimer->setInterval(timing.repeatInterval);
    advanceTimer->setInterval(timing.advanceInterval);
}

void FollowReadingSession::advanceTick() {
    listener->endRepetition();
    if (lesson.onLastSentence())
        finishLesson();
    else
        moveToNextSentence();
}

void FollowReadingSession::finishLesson() {
    endDrill();
    const int next = lessonAfter(lessonNumber(), lesson.lessonCountNumber());
    services.settings.saveSetting(Sections::followReadingLesson, perSeriesKey(services.settings),
                                  QString::number(next));
    // The count grows by the times each sentence was played (朗读遍数).
    saveLessonSetting(Sections::followReadingCount, practiceCount.after(numberFromText(readTimes)));
    // After the progress the learner relies on: a kill in between loses the record of the run, not the count.
    // A repetition still being scored joins the run when its score comes.
    recorder.sentenceDone();
    if (listener->isScoring())
        recorder.finishLater();
    else
        recorder.finish();
    positionAtLesson();
}

// Enter chooses the lesson in the box; a lesson that was playing stops, so that nothing of it goes on.
void FollowReadingSession::lessonEntered() {
    stopLesson();
    positionAtLesson();
}

void FollowReadingSession::stopLesson() {
    endDrill();
    lesson.stopPlayback();
}

void FollowReadingSession::endDrill() {
    advanceTimer->setEnabled(false);
    repeatTimer->setEnabled(false);
    listener->stopDrill();
    showRepetitionsKept();
}

void FollowReadingSession::showRepetitionsKept() {
    const QList<KeptRepetition> repeated = listener->keptRepetitions();
    repeatedShown = int(repeated.size()) - 1;
    followView.enableOwnPlayback(!repeated.isEmpty());
}

bool FollowReadingSession::drillRunning() const {
    return advanceTimer->isEnabled();
}

void FollowReadingSession::playOwnVoice() {
    const QList<KeptRepetition> repeated = listener->keptRepetitions();
    if (drillRunning() || repeated.isEmpty())
        return;
    const KeptRepetition& shown = repeated.at(std::clamp(repeatedShown, 0, int(repeated.size()) - 1));
    lesson.stopPlayback();
    ownVoice.play(shown.sentence.model, shown.voice, Microphone::sampleRate);
    followView.showPlayingBack(shown.sentence.index + 1);
}

void FollowReadingSession::showRepeatedSentence(int step) {
    const QList<KeptRepetition> repeated = listener->keptRepetitions();
    if (drillRunning() || repeated.isEmpty())
        return;
    repeatedShown = std::clamp(repeatedShown + step, 0, int(repeated.size()) - 1);
    const KeptRepetition& shown = repeated.at(repeatedShown);
    listener->sentenceShown(shown.sentence.index);
    followView.showSentence(shown.sentence.shown);
    followView.showWordsHeard(shown.score);
}

// A run still waiting for its last score is stored now, while the program runs on: the screen goes.
void FollowReadingSession::finishLeaving() {
    stopLesson();
    ownVoice.stop();
    recorder.release();
    const QString series = perSeriesKey(services.settings);
    if (repeatedLesson)
        services.keptVoices.keep(series, *repeatedLesson, listener->keptRepetitions());
    services.settings.saveSetting(Sections::followReadingPlays, series, readTimes);
    services.settings.saveSetting(Sections::followReadingRepeats, series, followTimes);
}
