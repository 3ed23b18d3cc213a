/*
 * Chooses the playlist by the aim target, sets volumes and places the audio listener; a second
 * component ties sounds to an object's enabling and disabling. The controller registers itself in
 * OnCreate, which must come before SetAllSFX, since that goes through the instance. StartMusic
 * then starts the calm playlist and subscribes to target changes, which drive the music from there
 * on.
 */
#include "game/core/audio_controller.h"

#include "engine/audio/sound.h"
#include "engine/audio/sound_bank.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/content.h"
#include "engine/content/reflect.h"
#include "game/core/game_manager.h"
#include "game/units/hero/aim_target.h"
#include "game/world/camera/camera_rig_controller.h"

namespace {

constexpr std::string_view CalmMusic = "relax";
constexpr std::string_view FightMusic = "battle";
constexpr float SilentDecibels = -50;

PerRun<Ref<AudioController>> instance;

} // namespace

Ref<AudioController> AudioController::It() {
    return *instance;
}

void AudioController::StarPlaySong(std::string_view name) {
    const Ref<PlaylistPlayer> player = *playlistController;
    // Before StartMusic has set the player there is nothing to compare with, so the request goes
    // straight to Sound.
    if (!player || player->Current() != name) Sound::StartPlaylist(name);
}

void AudioController::SetPlayList(float volume) {
    Sound::SetMusicVolume(volume);
}

void AudioController::SetAllSFX(float volume) {
    Sound::SetBusVolume("UI", volume);
    Sound::SetBusVolume("3D", volume);
    // The volume maps linearly to decibels: 1 gives 0, 0.5 gives -25 and 0 gives -50.
    It()->Mixer->SetDecibels("MaterVolume", (1 - volume) * SilentDecibels);
}

void AudioController::OnAimTargetChange(Ref<EnemyBeAttackPos> target) {
    StarPlaySong(target ? FightMusic : CalmMusic);
}

void AudioController::OnCreate() {
    *instance = this;
    const Ref<SceneObject> ears = SceneObject::Create("AudioListener");
    Scenes::KeepAcrossLoads(ears);
    audioListener = ears->AddComponent<AudioListener>();
    Mixer = Content::Load<AudioMixer>("_AudioMixer");
}

void AudioController::OnStart() {
    StartMusic();
}

Task AudioController::StartMusic() {
    const Ref<SceneObject> player = Instantiate(Registry().Get("PlayList"));
    Scenes::KeepAcrossLoads(player);
    *playlistController = player->GetComponent<PlaylistPlayer>();
    (*playlistController)->Play(CalmMusic);

    // The aim target may appear later than this controller, and subscribing needs it to exist.
    co_await While([] { return !AimTarget::It(); });
    AimTarget::It()->OnTargetChange.Add(this, &AudioController::OnAimTargetChange);
    StarPlaySong(CalmMusic);
}

void AudioController::OnFrame() {
    SceneObject& ears = audioListener->Node();
    const Ref<CameraRigController> rig = CameraRigController::Instance();
    // Without a rig the listener sits at the controller itself and keeps its last rotation.
    if (!rig) return ears.SetPosition(Position());
    ears.SetPosition(rig->heroMoveTargetGroup->Position());
    ears.SetRotation(rig->heroMoveTargetGroup->Rotation());
}

void LifeCycleSound::OnEnable() {
    pending = StartRoutine(PlayNextFrame());
}

// By then whoever spawned the object has put it in its place.
Routine LifeCycleSound::PlayNextFrame() {
    co_await NextFrame();
    Sound::PlayAt(EnableSound, Position());
    Sound::PlayFollowing(Active_Loop_Sound, Node());
}

void LifeCycleSound::OnDisable() {
    // An object disabled before its next frame must not start its loop after the stop below has
    // run.
    pending.Stop();
    Sound::PlayAt(DisableSound, Position());
    Sound::StopOn(Active_Loop_Sound, Node());
}

REFLECT(AudioController, Component) {}

REFLECT(LifeCycleSound, Component) {
    MARKED_FIELDS(SoundNameMark, EnableSound, DisableSound, Active_Loop_Sound);
}
