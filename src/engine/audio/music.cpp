/*
 * Crossfades music by keeping one track for each start of a player. Follow adds a track at fade 0.
 * Advance moves fades towards 1 or 0, keeps clips playing and drops the tracks that have faded out
 * and are no longer wanted.
 */
#include "engine/audio/music.h"

#include <algorithm>

namespace engine {

void Music::Follow(const Ref<PlaylistPlayer>& player, const Playlist& playlist) {
    const auto isCurrent = [&](const Track& track) { return track.player == player && track.IsWanted(); };
    if (std::ranges::any_of(tracks, isCurrent)) return;
    tracks.push_back({player, player->StartCount(), playlist, player->fadeTime});
}

void Music::Advance(Speaker& speaker, float volume, float deltaTime) {
    for (Track& track : tracks) {
        const float step = track.fadeTime > 0 ? deltaTime / track.fadeTime : 1;
        // With a fade time of 2 and steps of 0.5 s, the fade moves by 0.25 and needs four calls.
        track.fade = MoveTowards(track.fade, track.IsWanted() ? 1 : 0, step);
        track.KeepPlaying(speaker, volume * track.playlist.volume * track.fade);
    }
    std::erase_if(tracks, [](const Track& track) { return track.fade == 0 && !track.IsWanted(); });
}

bool Music::Track::IsWanted() const {
    return player && player->IsActiveAndEnabled() && player->StartCount() == start;
}

void Music::Track::KeepPlaying(Speaker& speaker, float gain) {
    if (channel && !channel->HasEnded()) {
        channel->SetGain(gain);
        return;
    }
    channel = speaker.Prepare(playlist.clips[nextClip]);
    // Moves on even when no channel came back, so the next call tries the following clip.
    nextClip = (nextClip + 1) % playlist.clips.Count();
    if (!channel) return;
    channel->SetGain(gain);
    // The speaker repeats a lone clip itself, which leaves no gap.
    channel->Start(1, playlist.clips.Count() == 1);
}

} // namespace engine
