#include "follow_reading_session.h"

#include "follow_timing.h"
#include "platform/pointer.h"
#include "platform/screen_timer.h"
#include "platform/services.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

FollowReadingSession::FollowReadingSession(Services& services, FollowReadingView& view, QObject* parent)
    : PracticeSession(services, PracticeKind::FollowReading, Sections::followReadingCount, true, view,
                      parent),
      followView(view) {
    advanceTimer = services.timers.createTimer(this);
    repeatTimer = services.timers.createTimer(this);
    advanceTimer->setObjectName(QStringLiteral("advanceTimer"));
    repeatTimer->setObjectName(QStringLiteral("repeatTimer"));
    connect(advanceTimer, &ScreenTimer::timeout, this, &FollowReadingSession::advanceTick);
    connect(repeatTimer, &ScreenTimer::timeout, this, [this] { lesson.replaySentence(); });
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
    if (lesson.isOpen())
        positionAtLesson();
}

// Nothing is typed here: the keyboard rests on the start button, or on the lesson box when the lesson in it
// cannot be practised.
KeyboardPlace FollowReadingSession::keyboardHome() const {
    return canPractise() ? KeyboardPlace::StartButton : KeyboardPlace::LessonBox;
}

void FollowReadingSession::start() {
    if (canPractise())
        startSentence();
}

void FollowReadingSession::startSentence() {
    lesson.stopPlayback();
    view.showProgress(lesson.progressLine());
    advanceTimer->setEnabled(false);
    repeatTimer->setEnabled(false);
    followView.showSentence(lesson.sentenceShown());
    lesson.playSentence();
    settleReadCount();
    setTimerIntervals();
    repeatTimer->setEnabled(true);
    advanceTimer->setEnabled(true);
    lesson.countStart();
    recordSentenceStart();
    recorder.setFollowCounts(int(numberFromText(readTimes)), int(numberFromText(followTimes)));
    services.pointer.hide();
}

// Fewer plays than one (an emptied box, or a count an older version stored) would leave no time before the
// next sentence, which then never came: the sentence is heard once, and the box says so.
void FollowReadingSession::settleReadCount() {
    if (!(numberFromText(readTimes) >= 1))
        followView.showReadTimes(readTimes = QStringLiteral("1"));
}

// A recording that cannot be played still leaves the learner time to read the sentence aloud.
void FollowReadingSession::setTimerIntervals() {
    qint64 length = lesson.recordingLength();
    if (length <= 0)
        length = estimatedSpeechLength(lesson.sentence());
    const FollowTiming timing =
        followTiming(length, lesson.normalSpeed(), numberFromText(followTimes), numberFromText(readTimes));
    repeatTimer->setInterval(timing.repeatInterval);
    advanceTimer->setInterval(timing.advanceInterval);
}

void FollowReadingSession::advanceTick() {
    if (lesson.onLastSentence())
        finishLesson();
    else
        moveToNextSentence();
}

void FollowReadingSession::finishLesson() {
    advanceTimer->setEnabled(false);
    repeatTimer->setEnabled(false);
    const int next = lessonAfter(lessonNumber(), lesson.lessonCountNumber());
    services.settings.saveSetting(Sections::followReadingLesson, perSeriesKey(services.settings),
                                  QString::number(next));
    // The count grows by the times each sentence was played (朗读遍数).
    saveLessonSetting(Sections::followReadingCount, practiceCount.after(numberFromText(readTimes)));
    // After the progress the learner relies on: a kill in between loses the record of the run, not the count.
    recordLessonEnd();
    positionAtLesson();
}

// Enter chooses the lesson in the box; a lesson that was playing stops, so that nothing of it goes on.
void FollowReadingSession::lessonEntered() {
    stopLesson();
    positionAtLesson();
}

void FollowReadingSession::stopLesson() {
    advanceTimer->setEnabled(false);
    repeatTimer->setEnabled(false);
    lesson.stopPlayback();
}

void FollowReadingSession::finishLeaving() {
    stopLesson();
    const QString series = perSeriesKey(services.settings);
    services.settings.saveSetting(Sections::followReadingPlays, series, readTimes);
    services.settings.saveSetting(Sections::followReadingRepeats, series, followTimes);
}
