#pragma once

#include "content/media_player.h"

// The program's players and decoders: made by the audio module (Qt Multimedia, mpg123, libsndfile and the
// sound server's libraries), loaded when the first player is made or file decoded, so that none of it slows
// the start. Without the module every player stays silent and the microphone never records. The recogniser
// comes from a module of its own, loaded when it is first asked for.
class ModulePlayerFactory : public MediaPlayerFactory {
public:
    std::unique_ptr<MediaPlayer> createPlayer() override;
    bool soundOutputAvailable() override;
    std::unique_ptr<Microphone> createMicrophone() override;
    RepetitionScorer* repetitionScorer() override;
    DecodedAudio decodeAudioFile(const QString& path) override;

private:
    void load();

    MediaPlayerFactory* moduleFactory = nullptr;
    bool loaded = false;
    std::unique_ptr<RepetitionScorer> scorer;
    bool scorerLoaded = false;
};

// The audio module's one export: its factory of players, which lives as long as the program.
using AudioModuleFactoryFunction = MediaPlayerFactory*();
inline constexpr char audioModuleName[] = "lexorin-audio";
inline constexpr char audioModuleFactory[] = "lexorinAudioPlayers";

// The speech module's one export: a new recogniser, owned by the caller.
using SpeechModuleFunction = RepetitionScorer*();
inline constexpr char speechModuleName[] = "lexorin-speech";
inline constexpr char speechModuleScorer[] = "lexorinRepetitionScorer";
