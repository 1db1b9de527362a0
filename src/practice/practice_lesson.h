#pragma once

#include "content/lesson_database.h"
#include "content/sentence_audio.h"
#include "lesson_number.h"
#include "sentence_length.h"

#include <QString>
#include <future>
#include <memory>

class MediaPlayer;
struct Services;

// What the three practices share: the active lesson file, the screen's player with the temporary
// audio file, the lesson being practised and the place in it.
class PracticeLesson {
public:
    // Starts opening the active lesson file.
    explicit PracticeLesson(Services& services);
    ~PracticeLesson();
    PracticeLesson(const PracticeLesson&) = delete;
    PracticeLesson& operator=(const PracticeLesson&) = delete;

    // Waits until the file is open or has failed to open; nothing else of the lesson is used before.
    void finishOpening();
    // Whether the file could be opened.
    bool isOpen() const { return database.isOpen(); }
    // Why the lesson file could not be opened, for the learner.
    QString openErrorMessage() const;

    // The active series' lesson count and sentence count as the settings hold them.
    void readSeriesCounts();
    const QString& lessonCount() const { return lessonCountText; }
    int lessonCountNumber() const;
    const QString& seriesRecordCount() const { return seriesRecordCountText; }

    // Finds the lesson, stops the player and starts the lesson from its first sentence. False when the lesson
    // has no sentences (or none is named): nothing can be practised until another is found.
    bool positionAtLesson(LessonNumber lesson);
    bool isPositioned() const { return positioned; }
    // The file's first lesson; none when the file holds no sentences.
    LessonNumber firstLesson() const;
    // The learner's explanation of a lesson box text that names no lesson with sentences.
    QString missingLessonMessage(const QString& lessonBoxText) const;

    const LessonRange& range() const { return lessonRange; }
    int sentenceIndex() const { return index; }
    int playCounter() const { return starts; }
    bool onLastSentence() const { return index >= lessonRange.lastRecord - lessonRange.firstRecord; }
    void moveToNextSentence();
    void countStart() { ++starts; }
    QString progressLine() const;

    // The current sentence as it is practised, and as it is shown (see sentence_length.h).
    QString sentence() const { return practisedSentence(database.sentence()); }
    QString sentenceShown() const { return shownSentence(database.sentence()); }
    bool normalSpeed() const { return database.normal(); }
    // Every sentence of the lesson as it is practised, first to last.
    QStringList lessonSentences();

    // Writes the current sentence's recording to the temporary file and plays it from the start; returns
    // the recording as stored.
    QByteArray playSentence();
    // Plays the temporary file again without rewriting it.
    void replaySentence();
    void stopPlayback();
    qint64 recordingLength() const;
    MediaPlayer& mediaPlayer() { return *player; }
    QString tempAudioPath() const { return audio.tempAudioPath(); }

    // Stops the player, removes the temporary audio file and lets go of the lesson file, so that the menu can
    // rename it.
    void close();

private:
    Services& services;
    LessonDatabase database;
    // Declared after the database, so that it is given up (and waited for) before the database goes.
    std::future<LessonFileError> opening;
    LessonFileError openError = LessonFileError::None;
    SentenceAudio audio;
    std::unique_ptr<MediaPlayer> player;
    QString lessonCountText;
    QString seriesRecordCountText;
    LessonRange lessonRange;
    bool positioned = false;
    int index = 0;
    int starts = 0;
};
