#pragma once

#include "content/media_player.h"

// The program's players: made by the audio module (Qt Multimedia, mpg123, libsndfile and the sound server's
// libraries), loaded when the first player is made, so that none of it slows the start. Without the module
// every player stays silent and the microphone never records.
class ModulePlayerFactory : public MediaPlayerFactory {
public:
    std::unique_ptr<MediaPlayer> createPlayer() override;
    bool soundOutputAvailable() override;
    std::unique_ptr<Microphone> createMicrophone() override;

private:
    void load();

    MediaPlayerFactory* moduleFactory = nullptr;
    bool loaded = false;
};

// The audio module's one export: its factory of players, which lives as long as the program.
using AudioModuleFactoryFunction = MediaPlayerFactory*();
inline constexpr char audioModuleName[] = "lexorin-audio";
inline constexpr char audioModuleFactory[] = "lexorinAudioPlayers";
