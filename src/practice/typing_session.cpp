#include "typing_session.h"

#include "content/media_player.h"
#include "platform/clock.h"
#include "platform/pointer.h"
#include "platform/screen_timer.h"
#include "platform/services.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

#include <QDir>

namespace {
// A wrong key shows for this long.
constexpr int wrongKeySignMs = 150;

// Hands a key to the run and tells the recorder what the run made of it. True when the run took the key.
bool typeRecorded(TypingRun& run, PracticeRecorder& recorder, QChar key) {
    const QString expected = run.expectedKey();
    const bool taken = run.typeKey(key);
    recorder.keyTyped(expected, key, taken);
    return taken;
}
} // namespace

TypingSession::TypingSession(Services& services, TypingView& view, QObject* parent)
    : PracticeSession(services, PracticeKind::Typing, Sections::typingCount, true, view, parent),
      typingView(view), keySoundPlayer(services.players.createPlayer()) {
    replayTimer = services.timers.createTimer(this);
    speedTimer = services.timers.createTimer(this);
    wrongKeyTimer = services.timers.createTimer(this);
    replayTimer->setObjectName(QStringLiteral("replayTimer"));
    speedTimer->setObjectName(QStringLiteral("speedTimer"));
    wrongKeyTimer->setObjectName(QStringLiteral("wrongKeyTimer"));
    wrongKeyTimer->setInterval(wrongKeySignMs);
    replayTimer->setInterval(1000);
    speedTimer->setInterval(5000);
    connect(replayTimer, &ScreenTimer::timeout, this, [this] { lesson.replaySentence(); });
    connect(speedTimer, &ScreenTimer::timeout, this, &TypingSession::speedSample);
    connect(wrongKeyTimer, &ScreenTimer::timeout, this, [this] { showWrongKey(false); });
}

TypingSession::~TypingSession() = default;

void TypingSession::setUp() {
    recordShown = services.settings.getSetting(Sections::typingRecord, singleKey);
    typingView.showRecord(shownNumberText(recordShown));
    const QString storedLesson =
        services.settings.getSetting(Sections::typingLesson, perSeriesKey(services.settings));
    if (storedLesson.isEmpty())
        setLessonBox(1);
    else
        setLessonBox(readLessonNumber(storedLesson), storedLesson);
    replayTimer->setEnabled(false);
    speedTimer->setEnabled(false);
    readSeriesCounts();
    typingView.showGrade(QString());
    if (lesson.isOpen())
        positionAtLesson();
}

KeyboardPlace TypingSession::keyboardHome() const {
    if (run.isRunning())
        return KeyboardPlace::AnswerBox;
    return canPractise() ? KeyboardPlace::StartButton : KeyboardPlace::LessonBox;
}

// A lesson box refused and then set right is found by the start as by Enter.
void TypingSession::start() {
    if (canPractise())
        startSentence();
    else if (lesson.isOpen())
        startLesson();
}

// The clock starts again with the next lesson.
void TypingSession::nextLesson() {
    if (lesson.isOpen()) {
        showTimeOfDay();
        typingView.showEndTime(QString());
    }
    PracticeSession::nextLesson();
}

void TypingSession::startSentence() {
    // The sentence begun again from its first character is still the same sentence of the lesson.
    const bool begunAgain = run.isRunning() && !run.sentenceComplete();
    replayTimer->setEnabled(false);
    lesson.stopPlayback();
    typingView.showGrade(QString());
    speedTimer->setEnabled(true);
    typingView.moveKeyboardTo(KeyboardPlace::AnswerBox);
    typingView.showSentence(lesson.sentenceShown());
    run.startSentence(lesson.sentence());
    typingView.showTyped(run.boxText());
    lesson.playSentence();
    tellWhenSoundIsLost();
    // A recording whose length cannot be read keeps the former replay interval.
    if (const qint64 length = lesson.recordingLength(); length > 0)
        replayTimer->setInterval(int(length) + 4000);
    replayTimer->setEnabled(true);
    if (!begunAgain) {
        typingView.showProgress(lesson.progressLine());
        lesson.countStart();
    }
    recordSentenceStart();
    services.pointer.hide();
}

void TypingSession::typeKey(QChar key) {
    if (!run.isRunning())
        return;
    if (typeRecorded(run, recorder, key)) {
        playKeySound();
        typingView.showTyped(run.boxText());
        typingView.showCorrectCount(plainNumberText(run.correctCount()));
    } else if (!run.sentenceComplete()) {
        showWrongKey(true);
    }
    if (run.sentenceComplete() && !lesson.onLastSentence())
        moveToNextSentence();
    // An empty last sentence is complete as it starts: the key that completed the one before ends the lesson.
    if (run.sentenceComplete() && lesson.onLastSentence())
        lessonComplete();
}

void TypingSession::showWrongKey(bool shown) {
    typingView.showWrongKey(shown);
    wrongKeyTimer->setEnabled(false);
    wrongKeyTimer->setEnabled(shown);
}

// Silent until the key sound is switched on: the player has no file to open before that.
void TypingSession::playKeySound() {
    stopAndClose(*keySoundPlayer);
    if (keySoundPlayer->fileName().isEmpty())
        return;
    keySoundPlayer->open();
    keySoundPlayer->play();
}

void TypingSession::speedSample() {
    const int speed = run.sampleSpeed();
    recorder.speedSampled(speed);
    typingView.showSpeed(speed, signBlankNumberText(run.bestSpeed()));
}

void TypingSession::lessonComplete() {
    replayTimer->setEnabled(false);
    speedTimer->setEnabled(false);
    lesson.stopPlayback();
    saveLessonSetting(Sections::typingCount, practiceCount.after(1));
    const int speed = run.bestSpeed();
    const QString stored = services.settings.getSetting(Sections::typingRecord, singleKey);
    if (speed > numberFromText(stored))
        services.settings.saveSetting(Sections::typingRecord, singleKey, signBlankNumberText(speed));
    services.settings.saveSetting(Sections::typingLesson, perSeriesKey(services.settings),
                                  lessonNumberText(lessonNumber()));
    // After the progress the learner relies on: a kill in between loses the record of the run, not the count.
    recordLessonEnd();
    run.finishLesson();
    typingView.moveKeyboardTo(KeyboardPlace::StartButton);
    typingView.showEndTime(services.clock.timeOfDayText());
    if (!recordShown.isEmpty())
        showGrade(speed);
    positionAtLesson();
}

// Graded against the best speed ever, which the record catches up with first.
void TypingSession::showGrade(double speed) {
    const QString stored = services.settings.getSetting(Sections::typingRecord, singleKey);
    if (numberFromText(stored) > numberFromText(recordShown)) {
        recordShown = stored;
        typingView.showRecord(shownNumberText(recordShown));
    }
    typingView.showGrade(typingGrade(speed, numberFromText(recordShown)));
}

void TypingSession::stopLesson() {
    replayTimer->setEnabled(false);
    run.stop();
}

void TypingSession::switchKeySound(bool on) {
    stopAndClose(*keySoundPlayer);
    keySoundPlayer->setFileName(on ? QDir(services.resourceFolder).filePath(QStringLiteral("Type.wav"))
                                   : QString());
}

void TypingSession::finishLeaving() {
    replayTimer->setEnabled(false);
    speedTimer->setEnabled(false);
    stopAndClose(*keySoundPlayer);
}
