/*
 * Decides which child of one mixing camera the player sees, from whether the hero is home, what he
 * aims at and how long the joystick has rested. Changes of view pass through SetWeight, which
 * stops the running blend, so the latest request wins. Releasing the stick begins a wait for the
 * idle view, whose end switches on casual mode; touching the stick or opening a popup calls both
 * off. After the animation, the aim point and the target group are moved for the views to follow.
 */
#include "game/world/camera/camera_rig_controller.h"

#include "engine/content/reflect.h"
#include "engine/platform/input.h"
#include "engine/ui/widget.h"
#include "game/core/game_manager.h"
#include "game/core/time_mgr.h"
#include "game/core/wait_time.h"
#include "game/guide/guide_control.h"
#include "game/screens/hud/control_panel.h"
#include "game/ui/joystick.h"
#include "game/ui/popup_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero.h"
#include "game/world/camera/casual_mode_mgr.h"

namespace {

constexpr float HomeBlendTime = 1;
constexpr float TargetLostBlendTime = 3;
constexpr float SlowMotionScale = 0.1f;

constexpr float IdleDelay = 15;
constexpr float IdleBlendTime = 8;
/// The idle view counts as reached above this weight.
constexpr float IdleWeight = 0.8f;

PerRun<Ref<CameraRigController>> instance;

CameraRigController::View ViewFor(bool atHome) {
    return atHome ? CameraRigController::HomeView : CameraRigController::OutdoorView;
}

bool IsTutorialHoleShown() {
    const Ref<GuideControl> tutorial = UIManager::It()->GuideControl();
    return tutorial && tutorial->rectMaskBtnContent->Node().ActiveSelf();
}

} // namespace

Ref<CameraRigController> CameraRigController::Instance() {
    return *instance;
}

void CameraRigController::OnCreate() {
    *instance = this;
    brain = GetComponentInChildren<CameraBrain>();
    // Map shots overwrite the brain's blend, so the authored one is kept for RevertBlend.
    brainDefaultBlend = brain->defaultBlend;
    GameControllPanel::Stick()->OnFingerUp.Add(this, &CameraRigController::StartIdleWait);
}

void CameraRigController::OnEnable() {
    GameControllPanel::Stick()->OnFingerDown.Add(this, &CameraRigController::StopCasualMode);
    PopupPanel::AnyPopupOpen->Add(this, &CameraRigController::StopCasualMode);
}

void CameraRigController::OnDisable() {
    GameControllPanel::Stick()->OnFingerDown.Remove(this, &CameraRigController::StopCasualMode);
    PopupPanel::AnyPopupOpen->Remove(this, &CameraRigController::StopCasualMode);
}

void CameraRigController::OnStart() {
    Hero::Instance()->AtHome.Subscribe(
        this, [this](bool atHome) { SetWeight(ViewFor(atHome), Ease::Linear, HomeBlendTime); });
    AimTarget::It()->OnTargetChange.Add(this, &CameraRigController::OnAimTargetChange);
}

Task CameraRigController::SetWeight(int index, Ease ease, float inTime, bool lockInput, bool bulletTime,
                                    Action onComplete) {
    // Casual mode hides the HUD and belongs to the idle view alone, so any other view brings the
    // HUD back.
    if (index != IdleView) CasualModeMgr::It()->SetCasualMode(false);
    // Otherwise two sets of tweens would write the same weights. The interrupted call still waits
    // out its time and then runs its onComplete, so a callback must check which view is really
    // shown.
    Tweens::Kill(this);

    if (inTime == 0) {
        // The switch is complete at once, so the lock and the slow motion are not applied, and
        // onComplete runs before the call returns.
        for (int i = 0; i < mixingCamera->ChildCount(); ++i) mixingCamera->SetWeight(i, i == index ? 1 : 0);
    } else {
        // A blend lifts only the lock that it set itself. A panel may open while the view turns, as when the
        // hero comes home right beside a building, and its lock must hold until it closes; a lock that was
        // already set is its owner's to lift.
        const bool locks = lockInput && !*Hero::LockInput;
        if (locks) *Hero::LockInput = true;
        if (bulletTime) TimeMgr::InstantBulletTime(SlowMotionScale, inTime, 1);
        BlendWeights(index, ease, inTime);

        // The end of the rig cuts the wait short, so that the input is never left locked.
        const Ref<CameraRigController> rig = this;
        const WaitTime blend(WholeMilliseconds(inTime), true);
        co_await Until([rig, blend] { return !rig || !blend.keepWaiting(); });
        if (locks) *Hero::LockInput = false;
    }
    onComplete();
}

void CameraRigController::BlendWeights(int index, Ease ease, float inTime) {
    for (int i = 0; i < mixingCamera->ChildCount(); ++i) {
        // Each weight starts from its present value, so an interrupted blend continues without a
        // jump. In game time, a blend of 3 seconds would last 30 under the slow motion of 0.1.
        Tweens::Value(this, mixingCamera->GetWeight(i), i == index ? 1.f : 0.f, inTime,
                      [this, i](float weight) { mixingCamera->SetWeight(i, weight); })
            .Eased(ease)
            .InRealTime();
    }
}

void CameraRigController::OnAimTargetChange(Ref<EnemyBeAttackPos> target) {
    if (GameMamager::InTower()) return;
    if (target) {
        // A new target cuts to the view at once, while losing one blends over three seconds.
        SetWeight(OutdoorView, Ease::Linear, 0, true, true);
    } else if (mixingCamera->GetWeight(OutdoorView) != 1) {
        SetWeight(OutdoorView, Ease::Linear, TargetLostBlendTime, true, true);
    }
}

void CameraRigController::RevertBlend() {
    brain->defaultBlend = brainDefaultBlend;
}

void CameraRigController::StartIdleWait() {
    StartRoutine(idleCamera());
}

Routine CameraRigController::idleCamera() {
    // StopCasualMode ends this routine, so the whole delay must pass without a touch of the stick
    // or a popup.
    co_await Seconds(IdleDelay);
    if (!ValidCheck()) co_return;
    SetWeight(IdleView, Ease::Linear, IdleBlendTime, false, false,
              Action(this, &CameraRigController::OnIdleViewReached));
}

void CameraRigController::OnIdleViewReached() {
    // Eight seconds have passed since the blend began. The weight tells whether another view has
    // replaced it, and the conditions may have changed as well.
    if (mixingCamera->GetWeight(IdleView) > IdleWeight && ValidCheck())
        CasualModeMgr::It()->SetCasualMode(true);
}

bool CameraRigController::ValidCheck() const {
    // During a map shot another camera is the active one, which keeps the idle view from starting
    // unseen.
    return !IsTutorialHoleShown() && brain->ActiveCamera() == mixingCamera && !PopupPanel::IsAnyOpen() &&
           Input::TouchCount() == 0 && !GameMamager::InTower() && !Hero::Instance()->Fight_Mode.Value();
}

void CameraRigController::StopCasualMode() {
    // The idle waits are this component's only routines.
    StopAllRoutines();
    // An ordinary touch of the stick ends here; going on would cut short whatever blend is
    // running.
    if (mixingCamera->GetWeight(IdleView) <= 0) return;
    SetWeight(ViewFor(Hero::Instance()->AtHome.Value()), Ease::Linear, 0);
    CasualModeMgr::It()->SetCasualMode(false);
}

void CameraRigController::OnAfterAnimation() {
    FollowAimMarker();
    TurnGroup();
}

void CameraRigController::FollowAimMarker() {
    const Ref<AimTarget> marker = AimTarget::It();
    if (!marker) return;
    // Each frame covers a share of the remaining distance: at 60 frames per second and a speed of
    // 2, one thirtieth.
    Lerp2AimTarget->SetPosition(
        aimTeamCenter ? Hero::GetHeroPosition()
                      : Lerp(Lerp2AimTarget->Position(), marker->Position(), Time::Delta() * LerpSpeed));
}

// The group turns with the hero only as far as the turning view is shown, and lazily in the outdoor view.
void CameraRigController::TurnGroup() {
    const List<TargetGroup::Member>& targets = heroMoveTargetGroup->targets;
    if (targets.empty() || !targets[0].target) return;
    const float outdoor = mixingCamera->GetWeight(OutdoorView);
    const float turning = mixingCamera->GetWeight(TurningView);
    const float deltaTime = Time::RealDelta();

    // The pace falls from 7 to 1 as the outdoor view gains weight; at a weight of 0.5 it is 4.
    // Real time keeps it up during slow motion.
    playerrotation = Lerp(playerrotation, targets[0].target->Rotation(), deltaTime * Lerp(7, 1, outdoor));
    // Without the turning view this gives no rotation at all, and at its full weight the hero's
    // smoothed one.
    targetRotation = Lerp(playerrotation, Quat(), 1 - turning);
    SceneObject& group = heroMoveTargetGroup->Node();
    // This second smoothing slows from 4 to 0.5 in the same way, so the group trails behind the
    // hero's turns.
    group.SetRotation(Lerp(group.Rotation(), targetRotation, deltaTime * Lerp(4, 0.5f, outdoor)));
}

REFLECT(CameraRigController, Component) {
    FIELDS(MainCamera, mixingCamera, heroMoveTargetGroup, aimTeamCenter, Lerp2AimTarget, LerpSpeed);
}
