// The audio module's entry, loaded by ModulePlayerFactory at the first player.
#include "audio/audio_media_player.h"
#include "content/module_player_factory.h"

extern "C" Q_DECL_EXPORT MediaPlayerFactory* lexorinAudioPlayers() {
    static AudioMediaPlayerFactory players;
    return &players;
}
