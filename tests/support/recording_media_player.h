#pragma once

#include "content/media_player.h"
#include "support/fake_listening.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

// The lengths the fake players report after "open"; shared by all players of a factory.
struct FakeRecordingLengths {
    qint64 defaultLength = 0;
    QHash<QString, qint64> byFileName;
    // Every "open" fails: the player stays closed and reports length 0.
    bool openFails = false;

    qint64 lengthOf(const QString& fileName) const { return byFileName.value(fileName, defaultLength); }
};

class RecordingMediaPlayer;

// What one player was told, kept after the player is gone (screens delete their players when they close).
struct MediaPlayerLog {
    // In order: "file:<name>" for each file name set, and each command as given ("open", "play", ...).
    QStringList calls;
    // The opened file's bytes at each successful "open", so a test can tell which recording would play.
    QList<QByteArray> openedContents;
    // The player itself while it exists, nullptr after.
    RecordingMediaPlayer* player = nullptr;
};

// A player that plays nothing and records every call.
class RecordingMediaPlayer : public MediaPlayer {
public:
    explicit RecordingMediaPlayer(std::shared_ptr<FakeRecordingLengths> lengths = {},
                                  std::shared_ptr<MediaPlayerLog> log = {});
    ~RecordingMediaPlayer() override;
    RecordingMediaPlayer(const RecordingMediaPlayer&) = delete;
    RecordingMediaPlayer& operator=(const RecordingMediaPlayer&) = delete;

    void setFileName(const QString& fileName) override;
    QString fileName() const override { return file; }
    void open() override;
    void play() override { record->calls << "play"; }
    void stop() override { record->calls << "stop"; }
    void close() override;
    // The chosen length of the opened file; 0 while nothing is open.
    qint64 length() const override { return openedLength; }

    FakeRecordingLengths& lengths() { return *lengthSettings; }
    const MediaPlayerLog& log() const { return *record; }
    QStringList calls() const { return record->calls; }

private:
    std::shared_ptr<FakeRecordingLengths> lengthSettings;
    std::shared_ptr<MediaPlayerLog> record;
    QString file;
    qint64 openedLength = 0;
};

// Makes recording players that share its lengths and keeps each one's log.
class RecordingMediaPlayerFactory : public MediaPlayerFactory {
public:
    std::unique_ptr<MediaPlayer> createPlayer() override;
    bool soundOutputAvailable() override { return soundOutput; }
    std::unique_ptr<Microphone> createMicrophone() override;
    RepetitionScorer* repetitionScorer() override { return withRecogniser ? &scorer : nullptr; }
    DecodedAudio decodeAudioFile(const QString& path) override { return ::decodeAudioFile(path); }

    // False stands for a machine without a sound server.
    bool soundOutput = true;
    // Whether the microphones made record: they hear what the test makes the latest hear.
    bool microphoneAvailable = false;
    // The time the microphones' streams run on.
    std::function<qint64()> clock = [] { return qint64(0); };
    FakeMicrophone* microphone() const { return latestMicrophone; }
    bool withRecogniser = true;
    FakeRepetitionScorer scorer;
    FakeRecordingLengths& lengths() { return *sharedLengths; }
    int playerCount() const { return static_cast<int>(logs.size()); }
    // The log of the index-th player made (from 0), whether or not it still exists.
    const MediaPlayerLog& log(int index) const { return *logs.at(static_cast<size_t>(index)); }
    // The index-th player while it exists; nullptr after.
    RecordingMediaPlayer* player(int index) const { return log(index).player; }

private:
    std::shared_ptr<FakeRecordingLengths> sharedLengths = std::make_shared<FakeRecordingLengths>();
    std::vector<std::shared_ptr<MediaPlayerLog>> logs;
    QPointer<FakeMicrophone> latestMicrophone;
};
