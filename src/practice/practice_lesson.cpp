/*
 * Holds the state the practices share: the lesson database opened on a background task, the player
 * and the temporary sentence audio, the series counts from the settings, and the place within the
 * lesson. finishOpening must come before any use of the database. positionAtLesson sets the record
 * range and resets the counters, and moveToNextSentence advances the index and the database
 * together. close waits for a pending open before closing everything.
 */
#include "practice_lesson.h"

#include "content/media_player.h"
#include "library/series_counts.h"
#include "library/series_swap.h"
#include "platform/services.h"
#include "progress_line.h"
#include "settings/number_text.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

#include <algorithm>

// Deriving the key from the password keeps a core busy for tens of milliseconds: the file is opened on
// another thread while the player and the screen are made.
PracticeLesson::PracticeLesson(Services& services) : services(services), audio(services.lessonFolder) {
    // The file path and the password are read on the calling thread and captured by value; only
    // the open itself runs on the other thread.
    opening = std::async(std::launch::async, [this, file = activeLessonFilePath(services.lessonFolder),
                                              password = lessonFilePassword(services.settings)] {
        return database.openLessonDatabase(file, password);
    });
    player = services.players.createPlayer();
}

void PracticeLesson::finishOpening() {
    if (!opening.valid())
        return;
    // A future's get may be called only once; afterwards it is no longer valid, so later calls
    // return at once.
    openError = opening.get();
    // The file may have been rebuilt with other counts while the program was closed.
    if (database.isOpen())
        publishSeriesCounts(services.settings,
                            {int(database.lessonNumbers().size()), database.recordCount()});
}

PracticeLesson::~PracticeLesson() {
    close();
}

QString PracticeLesson::openErrorMessage() const {
    return lessonFileErrorMessage(openError);
}

void PracticeLesson::readSeriesCounts() {
    seriesRecordCountText = services.settings.getSetting(Sections::seriesSentenceCount, singleKey);
    lessonCountText = services.settings.getSetting(Sections::seriesLessonCount, singleKey);
}

int PracticeLesson::lessonCountNumber() const {
    return int(std::clamp(numberFromText(lessonCountText), 0.0, 1e6));
}

bool PracticeLesson::positionAtLesson(LessonNumber lesson) {
    // A blank lesson is searched for as lesson 0; the settings' counts are passed as numbers
    // parsed from their text.
    const std::optional<LessonRange> found = database.findLessonRange(
        lesson.value_or(0), numberFromText(lessonCountText), numberFromText(seriesRecordCountText));
    stopPlayback();
    positioned = found.has_value();
    // The index and the start count are reset even when nothing is found; on failure the previous
    // range stays, but positioned turns false.
    index = 0;
    starts = 0;
    if (found)
        lessonRange = *found;
    return positioned;
}

LessonNumber PracticeLesson::firstLesson() const {
    const QList<int> lessons = database.lessonNumbers();
    return lessons.isEmpty() ? LessonNumber() : lessons.first();
}

QString PracticeLesson::missingLessonMessage(const QString& lessonBoxText) const {
    const QList<int> lessons = database.lessonNumbers();
    const QString asked =
        lessonBoxText.trimmed().isEmpty() ? QStringLiteral("空白") : lessonBoxText.trimmed();
    if (lessons.isEmpty())
        return QStringLiteral("课文文件中没有句子。");
    return QStringLiteral("没有第 %1 课。本辑课文从第 %2 课到第 %3 课，请重新输入课号。")
        .arg(asked)
        .arg(lessons.first())
        .arg(lessons.last());
}

void PracticeLesson::moveToNextSentence() {
    ++index;
    database.nextRecord();
}

QString PracticeLesson::progressLine() const {
    return ::progressLine(starts, lessonRange, seriesRecordCountText);
}

QStringList PracticeLesson::lessonSentences() {
    QStringList sentences;
    if (!positioned)
        return sentences;
    // Walking the lesson moves the database's current record, so the earlier record is restored
    // for sentence() and moveToNextSentence.
    const int here = database.currentRecord();
    for (int record = lessonRange.firstRecord; record <= lessonRange.lastRecord; ++record) {
        database.goToRecord(record);
        sentences.append(practisedSentence(database.sentence()));
    }
    database.goToRecord(here);
    return sentences;
}

QByteArray PracticeLesson::playSentence() {
    QByteArray sound = database.sound();
    audio.writeSentenceAudio(sound);
    startSentencePlayback(*player, audio.tempAudioPath());
    return sound;
}

void PracticeLesson::replaySentence() {
    ::replaySentence(*player, audio.tempAudioPath());
}

void PracticeLesson::stopPlayback() {
    stopAndClose(*player);
}

qint64 PracticeLesson::recordingLength() const {
    return player->length();
}

void PracticeLesson::close() {
    // Finishing the open first keeps the background task from touching the database while it is
    // being closed.
    finishOpening();
    stopPlayback();
    audio.removeFile();
    database.closeLessonDatabase();
}
