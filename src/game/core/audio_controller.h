#pragma once

#include "game/prelude.h"

class EnemyBeAttackPos;

namespace engine {
class AudioListener;
class AudioMixer;
class PlaylistPlayer;
} // namespace engine

/// Plays calm or fighting music by whether the hero aims at something, and keeps the listener with the hero.
class AudioController final : public Component {
public:
    static Ref<AudioController> It();

    /// A playlist that is playing already goes on undisturbed.
    static void StarPlaySong(std::string_view name);

    // Volumes run from 0 to 1.
    static void SetPlayList(float volume);
    static void SetAllSFX(float volume);

    void OnAimTargetChange(Ref<EnemyBeAttackPos> target);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    Ref<AudioListener> audioListener;
    Ref<AudioMixer> Mixer;

private:
    Task StartMusic();

    static inline PerRun<Ref<PlaylistPlayer>> playlistController;
};

/// Gives its object a sound when it appears, one that loops while it is there, and one when it goes.
class LifeCycleSound final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    std::string EnableSound;
    std::string DisableSound;
    std::string Active_Loop_Sound;

private:
    Routine PlayNextFrame();

    Task pending;
};
