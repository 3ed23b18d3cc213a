/*
 * Drives the game's views: the weighted blend between home, outdoor, idle and pickup, the staged
 * shots that take over the screen, the zoom and the portrait rig. CameraRigController sets the
 * weights of one mixing camera, and MapCameraController puts its own camera in front for a shot
 * and then gives the screen back. Both also change what the rest of the game shares: the input
 * lock, the time scale and the HUD's visibility. The tests therefore check as well that these are
 * restored when a blend or a shot is over, interrupted or overlapped.
 */
#include "engine/ui/canvas.h"
#include "game/core/startup.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero.h"
#include "game/world/camera/camera_rig_controller.h"
#include "game/world/camera/gaming_camera.h"
#include "game/world/camera/hero_avatar_camera_controller.h"
#include "game/world/camera/map_camera_controller.h"
#include "support/game/game_fixture.h"
#include "support/screenshot.h"

namespace {

using View = CameraRigController::View;
using Shot = MapCameraController::MapCameraData;

constexpr Vec3 Home{0, 0, 44};

class CamerasTest : public GameTest {
public:
    // Looked up on each call, because a change of map can replace the rig and leave a kept
    // reference dangling.
    static CameraRigController& Rig() { return *CameraRigController::Instance(); }
    static MapCameraController& Shots() { return *MapCameraController::Instance(); }
    static float Weight(View view) { return Rig().mixingCamera->GetWeight(view); }
    static bool IsHudShown() { return UIManager::It()->thisCanvasGrp->Alpha() == 1; }
    static bool IsShotOnScreen() { return Rig().brain->ActiveCamera() == Shots().mixingCamera; }

    void StartAtHome() {
        StartPlaying();
        PutHeroAt(Home);
        // Lets the blend into the home view finish, so that the tests can start from a weight of
        // exactly 1.
        RunSeconds(1.1);
    }
};

TEST_F(CamerasTest, LeftAloneTheViewGoesIdleAndOnePressBringsItBack) {
    StartAtHome();
    EXPECT_EQ(Weight(View::HomeView), 1);
    player.NudgeStick();
    // The idle view has no weight yet after 14.8 seconds. It is complete, and the HUD hidden,
    // between 22.8 and 23.2 seconds after the last input.
    RunSeconds(14.8);
    EXPECT_EQ(Weight(View::IdleView), 0);
    RunSeconds(8);
    EXPECT_TRUE(IsHudShown());
    RunSeconds(0.4);
    EXPECT_EQ(Weight(View::IdleView), 1);
    EXPECT_FALSE(IsHudShown());
    Screenshot("idle_view");

    player.HoldStick(Axis::Right);
    EXPECT_EQ(Weight(View::HomeView), 1);
    EXPECT_EQ(Weight(View::IdleView), 0);
    EXPECT_TRUE(IsHudShown());
}

TEST_F(CamerasTest, APopupOrAShotKeepsTheViewFromGoingIdle) {
    StartAtHome();
    player.NudgeStick();
    // At 18 seconds the blend to idle is under way, and the popup has to take it back at once. The
    // 6 seconds more would have completed it.
    RunSeconds(18);
    UIManager::It()->ShowPublishPanel("Hello");
    EXPECT_EQ(Weight(View::HomeView), 1);
    RunSeconds(6);
    player.ClosePopup();
    EXPECT_TRUE(IsHudShown());

    player.NudgeStick();
    Shots().Shoot({.BulletTime = 1});
    RunSeconds(17);
    EXPECT_EQ(Weight(View::IdleView), 0);
}

TEST_F(CamerasTest, LosingTheTargetAtHomeBlendsOutSlowlyWithTheInputLocked) {
    StartAtHome();
    Rig().OnAimTargetChange({});
    EXPECT_EQ(Time::Scale(), 0.1f);
    RunSeconds(1.5);
    // Half the weight after 1.5 seconds means a blend of three; the input is free again by 3.1.
    EXPECT_NEAR(Weight(View::OutdoorView), 0.5f, 0.02f);
    EXPECT_TRUE(*Hero::LockInput);
    RunSeconds(1.6);
    EXPECT_FALSE(*Hero::LockInput);

    // The view is outdoors by now, so losing the target again starts no blend and takes no lock.
    Rig().OnAimTargetChange({});
    EXPECT_FALSE(*Hero::LockInput);
}

TEST_F(CamerasTest, ABlendEndsEarlyWithItsRigAndStillCompletes) {
    StartPlaying();
    bool completed = false;
    Rig().SetWeight(View::PickupView, Ease::Linear, 30, true, false, [&] { completed = true; });
    // The new map ends the rig 30 seconds too early for its blend. The callback must run all the
    // same, since the input lock is static and would otherwise outlive the rig that set it.
    Startup::StartGame("2", 0);
    RunSeconds(0.3);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(*Hero::LockInput);
}

TEST_F(CamerasTest, AShotHoldsItsLockFreezeAndBanUntilItsExitBlendHasRun) {
    StartAtHome();
    Shots().Shoot({.CameraPosIndex = 7,
                   .DelayTime = 1,
                   .LockInput = true,
                   .ExitBlend = {BlendDefinition::Style::Linear, 1.5f},
                   .CasualMode = true});
    RunSeconds(0.9);
    EXPECT_TRUE(IsShotOnScreen());
    EXPECT_FALSE(IsHudShown());
    Screenshot("storehouse_shot");

    RunSeconds(1.5);
    EXPECT_FALSE(IsShotOnScreen());
    EXPECT_TRUE(IsHudShown());
    EXPECT_TRUE(*Hero::LockInput && Startup::It()->BanPopupUI);
    EXPECT_EQ(Time::Scale(), 0);

    RunSeconds(0.2);
    EXPECT_FALSE(*Hero::LockInput || Startup::It()->BanPopupUI);
    EXPECT_EQ(Time::Scale(), 1);
    Shots().ExitShoot();
    // The brain is back to its usual blend, not the linear one lent to it for this exit, even
    // after an exit with no shot running.
    EXPECT_EQ(Rig().brain->defaultBlend.style, BlendDefinition::Style::EaseInOut);
}

TEST_F(CamerasTest, OverlappingShotsNeverLeaveTheGameFrozen) {
    StartPlaying();
    Shots().Shoot({.BulletTime = 0});
    Shots().Shoot({.BulletTime = 1, .ExitBlend = {BlendDefinition::Style::Linear, 1}});
    EXPECT_EQ(Time::Scale(), 1);

    Shots().ExitShoot();
    // Starts while the second shot's exit blend of 1 second is still running. Once that time is
    // over, neither the freeze nor the lock of this shot may be left.
    Shots().Shoot({.BulletTime = 0, .LockInput = true});
    RunSeconds(1.1);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(*Hero::LockInput);
}

TEST_F(CamerasTest, TheQuarryIsRevealedOnlyOnceEvenAfterARestart) {
    const auto revealsQuarry = [&] {
        PutHeroAt({18, 0, 14});
        player.Run(Axis::Right, 1);
        return IsShotOnScreen();
    };
    StartPlaying();
    EXPECT_TRUE(revealsQuarry());
    RunSeconds(1.2);
    Screenshot("quarry_shot");
    // The first shot must be off the screen before the next try, which would otherwise mistake it
    // for a new one.
    RunSeconds(2.5);
    EXPECT_FALSE(revealsQuarry());
    RestartPlaying();
    EXPECT_FALSE(revealsQuarry());
}

TEST_F(CamerasTest, TheLookoutShowsTheValleyWheneverTheHeroStandsOnIt) {
    StartPlaying();
    PutHeroAt({-17, 0, 25});
    // The second visit shows that this shot, unlike the quarry's, is not used up by being seen.
    for (int visit = 0; visit < 2; ++visit) {
        player.WalkTo({-17, 1.5f, 31});
        RunSeconds(3);
        EXPECT_TRUE(IsShotOnScreen());
        EXPECT_FALSE(IsHudShown());
        Screenshot("lookout_shot");
        player.WalkTo({-17, 0, 25});
        RunSeconds(1);
        EXPECT_FALSE(IsShotOnScreen());
        EXPECT_TRUE(IsHudShown());
    }
}

TEST_F(CamerasTest, TheViewWidensWhileSteeringAndForATargetAtTheEdge) {
    StartPlaying();
    const Ref<GamingCamera> zoom = FindObjectOfType<GamingCamera>();
    const auto fieldOfView = [&] { return zoom->virtualCamera->lens.fieldOfView; };
    player.HoldStick(Axis::Forward);
    RunSeconds(4);
    EXPECT_NEAR(fieldOfView(), zoom->defaultFov + zoom->MoveFOVOffset, 0.3f);
    player.ReleaseStick();

    // Without its own step, the marker stays where it is put.
    const Ref<AimTarget> marker = AimTarget::It();
    marker->SetEnabled(false);
    // Nothing else may react to the target set below, so that only the zoom responds.
    marker->OnTargetChange.Clear();
    const auto aimPoint = SceneObject::Create("AimPoint");
    aimPoint->SetActive(false);
    marker->SetTarget(aimPoint->AddComponent<EnemyBeAttackPos>());
    // A target 30 to the side drives the field of view to its upper limit, and one at the hero's
    // own position to its lower limit.
    for (const auto [offset, limit] : {std::pair{30.f, zoom->maxFov}, {0.f, zoom->minFov}}) {
        marker->Node().SetPosition(TheHero()->Position() + Axis::Right * offset);
        RunSeconds(6);
        EXPECT_NEAR(fieldOfView(), limit, 0.01f);
    }
}

TEST_F(CamerasTest, ThePortraitRigCirclesTheHeroAndStartsAfreshEachTime) {
    StartPlaying();
    const Ref<HeroAvatarCameraController> rig = HeroAvatarCameraController::instance();
    const Quat authored = rig->Node().LocalRotation();
    rig->Show();
    rig->Rotate(30);
    rig->Rotate(40);
    RunFrames();
    // The turns add up, 30 + 40 = 70 degrees from the authored rotation. Show drops them again, as
    // the last check confirms.
    EXPECT_NEAR(Angle(rig->Node().LocalRotation(), authored), 70, 0.1f);
    const Vec3 focus = TheHero()->CameraCenter2->Position() + Axis::Up * rig->YOffset;
    EXPECT_LT(Angle(rig->camera->Forward(), focus - rig->camera->Position()), 0.5f);

    rig->Hide();
    EXPECT_FALSE(rig->camera->Enabled());
    rig->Show();
    EXPECT_NEAR(Angle(rig->Node().LocalRotation(), authored), 0, 0.1f);
}

} // namespace
