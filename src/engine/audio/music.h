#pragma once

#include "engine/audio/sound.h"
#include "engine/audio/speaker.h"

namespace engine {

/// Makes heard what the playlist players are set to, and fades out what they have left behind.
class Music {
public:
    /// Fades the playlist in, unless the player's latest start is heard already.
    void Follow(const Ref<PlaylistPlayer>& player, const Playlist& playlist);
    void Advance(Speaker& speaker, float volume, float deltaTime);

private:
    struct Track {
        Ref<PlaylistPlayer> player;
        int start = 0;
        Playlist playlist;
        float fadeTime = 0;
        float fade = 0;
        int nextClip = 0;
        std::unique_ptr<Channel> channel;

        bool IsWanted() const;
        void KeepPlaying(Speaker& speaker, float gain);
    };

    std::vector<Track> tracks;
};

} // namespace engine
