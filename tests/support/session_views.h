/*
 * Gives each practice session a view that only stores what it is told, so a test reads the last
 * text, number or flag shown instead of a screen. RecordedPracticeView answers the calls every
 * practice shares, and each specific view adds its own session's calls on top of it. Most fields
 * keep only the last value; soundLost and the follow-reading lists append instead, so they keep
 * every call in order.
 */
#pragma once

#include "practice/dictation_session.h"
#include "practice/follow_reading_session.h"
#include "practice/typing_session.h"

#include <QStringList>

// Views that keep what a session last showed, for tests of the practices without a screen.
struct RecordedPracticeView : virtual PracticeView {
    void showMessage(const QString& text) override { message = text; }
    void showLessonNumber(const QString& text) override { lessonNumber = text; }
    void selectLessonNumber() override { lessonNumberSelected = true; }
    void showLessonRange(const QString& text) override { lessonRange = text; }
    void showPracticeCount(const QString& text) override { practiceCount = text; }
    void showProgress(const QString& text) override { progress = text; }
    void showStartTime(const QString& text) override { startTime = text; }
    void moveKeyboardTo(KeyboardPlace place) override { keyboard = place; }
    // Appends rather than replaces, so a test can count each sound loss reported and check their
    // order.
    void showSoundLost(const QString& text) override { soundLost.append(text); }

    QStringList soundLost;
    // lessonNumber starts at "1" because the fixture's open() hands it to the session as the box's
    // text before the first activation.
    QString message, lessonNumber = QStringLiteral("1"), lessonRange, practiceCount, progress, startTime;
    bool lessonNumberSelected = false;
    KeyboardPlace keyboard = KeyboardPlace::LessonBox;
};

struct RecordedTypingView : RecordedPracticeView, TypingView {
    void showSentence(const QString& text) override { sentence = text; }
    void showTyped(const QString& text) override { typed = text; }
    void showCorrectCount(const QString& text) override { correctCount = text; }
    void showSpeed(int shownSpeed, const QString& bestText) override {
        speed = shownSpeed;
        bestSpeed = bestText;
    }
    void showRecord(const QString& text) override { record = text; }
    void showGrade(const QString& text) override { grade = text; }
    void showEndTime(const QString& text) override { endTime = text; }
    void showWrongKey(bool shown) override { wrongKeyShown = shown; }

    QString sentence, typed, correctCount, bestSpeed, record, grade, endTime;
    // -1 tells a test that showSpeed was never called.
    int speed = -1;
    bool wrongKeyShown = false;
};

struct RecordedDictationView : RecordedPracticeView, DictationView {
    void showTyped(const QString& text) override { typed = text; }
    void showScore(const QString& text) override { score = text; }
    void showLessonRecord(const QString& text) override { lessonRecord = text; }
    void showPauseSeconds(int seconds) override { pauseSeconds = seconds; }

    QString typed, score, lessonRecord;
    // Likewise -1 until showPauseSeconds is called.
    int pauseSeconds = -1;
};

struct RecordedFollowReadingView : RecordedPracticeView, FollowReadingView {
    void showSentence(const QString& text) override { sentence = text; }
    void showReadTimes(const QString& text) override { readTimes = text; }
    void showFollowTimes(const QString& text) override { followTimes = text; }
    void enableOwnPlayback(bool enabled) override { ownPlayback = enabled; }
    void showVoiceLevel(double level) override { voiceLevels.append(level); }
    void showWordsHeard(const SpokenScore& score) override { wordsHeard.append(score); }
    // Counted, not flagged, so a test can tell how many times the session reported it could not
    // hear.
    void showCannotHear() override { ++cannotHear; }
    void showInputTrouble(InputTrouble trouble) override { inputTrouble = trouble; }
    void showPlayingBack(int sentenceNumber) override { playingBack.append(sentenceNumber); }

    QString sentence, readTimes, followTimes;
    InputTrouble inputTrouble = InputTrouble::None;
    QList<int> playingBack;
    bool ownPlayback = false;
    QList<double> voiceLevels;
    QList<SpokenScore> wordsHeard;
    int cannotHear = 0;
};
