/*
 * Implements the recording players and their factory: each player writes its calls to a log shared
 * with the factory and points that log back at itself only while it lives, so tests still read the
 * calls after a screen deletes the player.
 */
#include "support/recording_media_player.h"

#include <QFile>

RecordingMediaPlayer::RecordingMediaPlayer(std::shared_ptr<FakeRecordingLengths> lengths,
                                           std::shared_ptr<MediaPlayerLog> log)
    : lengthSettings(lengths ? std::move(lengths) : std::make_shared<FakeRecordingLengths>()),
      record(log ? std::move(log) : std::make_shared<MediaPlayerLog>()) {
    record->player = this;
}

RecordingMediaPlayer::~RecordingMediaPlayer() {
    record->player = nullptr;
}

void RecordingMediaPlayer::setFileName(const QString& fileName) {
    file = fileName;
    record->calls << "file:" + fileName;
}

void RecordingMediaPlayer::open() {
    record->calls << "open";
    // Cleared first, so an open made to fail by openFails reports length 0 and adds nothing to
    // openedContents; a file that cannot be read still adds an empty entry.
    openedLength = 0;
    if (lengthSettings->openFails)
        return;
    openedLength = lengthSettings->lengthOf(file);
    QFile opened(file);
    record->openedContents << (opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray());
}

void RecordingMediaPlayer::close() {
    record->calls << "close";
    openedLength = 0;
}

std::unique_ptr<MediaPlayer> RecordingMediaPlayerFactory::createPlayer() {
    logs.push_back(std::make_shared<MediaPlayerLog>());
    return std::make_unique<RecordingMediaPlayer>(sharedLengths, logs.back());
}

std::unique_ptr<Microphone> RecordingMediaPlayerFactory::createMicrophone() {
    auto made = std::make_unique<FakeMicrophone>(clock);
    made->available = microphoneAvailable;
    latestMicrophone = made.get();
    return made;
}
