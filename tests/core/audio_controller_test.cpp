/*
 * Checks the game's sound against a running game: which music plays as the aim changes, where the
 * listener stands, how the effects volume reaches the buses and the mixer, and when a prop's loop
 * starts and stops. The tests count started sounds, which also reveals a needless restart.
 */
#include "game/core/audio_controller.h"

#include "engine/audio/sound.h"
#include "engine/audio/sound_bank.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/content.h"
#include "game/units/hero/aim_target.h"
#include "game/world/camera/camera_rig_controller.h"
#include "support/game/game_fixture.h"

namespace {

using GameAudioTest = GameTest;

TEST_F(GameAudioTest, TheMusicFollowsTheAimAndIsNeverRestarted) {
    StartPlaying();
    const Ref<PlaylistPlayer> music = FindObjectOfType<PlaylistPlayer>();
    const auto aimAt = [](Ref<EnemyBeAttackPos> target) { AimTarget::It()->OnTargetChange.Raise(target); };
    const auto newTarget = [] {
        const Ref<SceneObject> hidden = SceneObject::Create("Target");
        // The target stays inactive, so only the event raised by the test changes the aim.
        hidden->SetActive(false);
        return hidden->AddComponent<EnemyBeAttackPos>();
    };

    aimAt(nullptr);
    aimAt(newTarget());
    aimAt(newTarget());
    EXPECT_EQ(music->Current(), "battle");
    aimAt(nullptr);
    EXPECT_EQ(music->Current(), "relax");
    // The three starts are the calm music, the battle music and the calm music again. The second
    // target and the first null add none.
    EXPECT_EQ(music->StartCount(), 3);
}

TEST_F(GameAudioTest, TheListenerGoesWithTheHeroAndTheEffectsVolumeIsInDecibels) {
    StartPlaying();
    player.Run(Axis::Forward, 1);
    RunSeconds(1);
    EXPECT_LT(Distance(AudioController::It()->audioListener->Position(),
                       CameraRigController::Instance()->heroMoveTargetGroup->Position()),
              0.01f);
    // Two points that never moved would also be close together, so this shows that the listener
    // has travelled.
    EXPECT_GT(AudioController::It()->audioListener->Position().z, 4);

    AudioController::SetAllSFX(0.5f);
    EXPECT_EQ(Sound::BusVolume("UI"), 0.5f);
    EXPECT_EQ(Sound::BusVolume("3D"), 0.5f);
    // The buses take the plain 0.5, while the mixer holds the same setting as -25 decibels.
    EXPECT_EQ(AudioController::It()->Mixer->Decibels("MaterVolume"), -25);
}

TEST_F(GameAudioTest, APropLoopsOnlyWhileItIsThere) {
    settings.loadFirstScene = false;
    Start();
    const Ref<LifeCycleSound> fire = Instantiate(Content::Load<LifeCycleSound>("templates/props/bonfire"));
    // The prop is switched off before its first frame, so its loop must not have begun.
    fire->SetEnabled(false);
    RunFrames(3);
    EXPECT_EQ(Sound::PlayCount(fire->Active_Loop_Sound), 0) << "it went before its first frame";

    fire->SetEnabled(true);
    RunFrames(3);
    EXPECT_EQ(Sound::PlayCount(fire->EnableSound), 1);
    EXPECT_TRUE(Sound::IsLoopingOn(fire->Active_Loop_Sound, fire->Node()));

    fire->SetEnabled(false);
    EXPECT_FALSE(Sound::IsLoopingOn(fire->Active_Loop_Sound, fire->Node()));
    // Both times it was disabled count, including the one before the first frame.
    EXPECT_EQ(Sound::PlayCount(fire->DisableSound), 2);
}

} // namespace
