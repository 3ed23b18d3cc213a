// The hero under the player's control. Its death and its equipment have files of their own.

#include "game/units/hero/hero.h"

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "engine/physics/physics.h"
#include "game/core/game_manager.h"
#include "game/core/layer_mgr.h"
#include "game/core/utility.h"
#include "game/rpg/buff_center.h"
#include "game/screens/head/soldier_head_ui.h"
#include "game/screens/hud/control_panel.h"
#include "game/ui/joystick.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero_equipment.h"
#include "game/units/role_obj.h"
#include "game/units/soldier/soldier.h"
#include "game/world/camera/camera_rig_controller.h"
#include "game/world/camera/map_camera_controller.h"
#include "game/world/squad/team.h"
#include "game/world/treasure/pickup.h"

namespace {

// Layers of the animator.
constexpr int WorkLayer = 2;
constexpr int AttackLayer = 3;
constexpr int CarryLayer = 4;

constexpr float PickupReach = 1;
constexpr float ArmsDownTime = 1;
constexpr float RecoveryInterval = 5;
/// The hero's health bar is a soldier's, but higher and larger.
constexpr Vec3 HeadBarLift{0, 0.3f, 0};
constexpr float HeadBarScale = 1.5f;

PerRun<Ref<Hero>> instance;

} // namespace

Hero::Hero() : equipments(MakeShared<HeroEquipData>()) {}

Ref<Hero> Hero::Instance() {
    return *instance;
}

Ref<Team> Hero::Squad() {
    return Instance() ? Instance()->team : nullptr;
}

Vec3 Hero::GetHeroPosition() {
    return Instance() ? Instance()->Position() : Vec3{};
}

void Hero::OnCreate() {
    HomanFightRole::OnCreate();
    *instance = this;
    animator->SetLayerWeight(AttackLayer, 1);
    animator->SetLayerWeight(WorkLayer, 0);

    // Neutral or starting values that others read. SoldierDamageReduceArgCompute adds 1 to the
    // first, so 0 leaves the cover as it is, and the 1.5 for FeebleDamageRadio lets DamageCompute
    // turn a feeble hit of 40 into 60.
    AddAttribute(AttributeType::DefenseModeDamageReduce, 0);
    AddAttribute(AttributeType::FeebleDamageRadio, 1.5f);
    AddAttribute(AttributeType::BackDamageRadio, 1.5f);
    AddAttribute(AttributeType::InteractCountScale, 1);
    AddAttribute(AttributeType::SpellCoolScale, 1);

    AnimationCompleteAct.Add(this, [this](AnimEventType type, int) {
        if (type == AnimEventType::attack) AttackAnimationComplete();
    });
    AnimationTimeActionAct.Add(this, [this](AnimEventType type, int arg) {
        if (type == AnimEventType::attack) AttackAnimationTimeAction(arg);
    });
    GameControllPanel::Stick()->OnFingerDown.Add(this, &Hero::OnFingerDown);
    GameControllPanel::Stick()->OnFingerUp.Add(this, &Hero::OnFingerUp);
    AtHome.Subscribe(this, &Hero::OnAtHomeChanged);
    Fight_Mode.Subscribe(this, &Hero::OnFightModeChanged);
}

void Hero::Init(Ref<FightRoleObj> obj) {
    equipments->Init(this);
    HomanFightRole::Init(obj);
    BuffCenter::It()->ApplyAllBuff_Hero(this);
    CreateHeadUI();
}

void Hero::CreateHeadUI() {
    const Ref<SceneObject> prefab = Registry().Get("SoldierHeadUI");
    const Ref<SoldierHeadUI> bar =
        UIBase::CreateInstance(prefab->GetComponent<SoldierHeadUI>(), UIManager::It()->screenItemContent);
    bar->Init(Ref<FightRole>(this), bar->offset + HeadBarLift);
    bar->Node().SetLocalScale(Vec3{HeadBarScale});
}

void Hero::OnAtHomeChanged(bool atHome) {
    if (!atHome) return;
    // Coming home gives up the fallen. Each object is destroyed before its entry is removed, and
    // taking the front one every time empties the list.
    while (team && !team->deathRoles.empty()) {
        Utility::DestroyObjectOf(team->deathRoles.front());
        team->deathRoles.RemoveAt(0);
    }
    SetCurrentHealth(ToInt(Total(AttributeType::MaxHp)));
}

void Hero::OnFightModeChanged(bool fighting) {
    if (team) FollowSquadOrder();
}

void Hero::ToggleFight() {
    Fight_Mode.SetValue(!Fight_Mode.Value());
}

bool Hero::CanDoClaimWork() const {
    return !currentPushable && !Fight_Mode.Value();
}

// Compares the stick with exactly zero and ignores LockInput, so a deflected stick prevents and
// breaks off attacks even while the hero is held in place.
bool Hero::IsMoving() const {
    return GameControllPanel::Stick()->Direction() != Vec2{};
}

Ref<Camera> Hero::cacheCamera() const {
    const Ref<CameraRigController> rig = CameraRigController::Instance();
    return rig ? rig->MainCamera : nullptr;
}

void Hero::Transport(Vec3 pos) {
    HomanFightRole::Transport(pos);
    ReleasePickup();
    AtHome.SetValue(false);
    if (const Ref<MapCameraController> shots = MapCameraController::Instance()) shots->ExitShoot();

    const Ref<AimTarget> marker = AimTarget::It();
    marker->ForceUnAvaliable();
    // RestingPlace reads the hero's position, so this must follow the base class's move. The
    // marker has to exist by now, since it is used unchecked.
    marker->Node().SetPosition(AimTarget::RestingPlace(Node()));
    marker->SetTarget({});
}

// Each frame

void Hero::OnFrame() {
    HomanFightRole::OnFrame();
    // The base class's update still runs for a downed hero, but steering, attacking and recovery
    // stop.
    if (IsDown()) return;
    if (!UIManager::It()->GameControllPanel)
        Utility::BugLog("Hero.Update() UIManager.It.GameControllPanel=null ");

    InputMove = *LockInput ? Vec2{} : GameControllPanel::Stick()->Direction();
    MoveUpdate();
    if (!currentPushable && !attacking) UpdateAutoAttack();
    if (IsMoving()) BreakOffAttack();
    if (!GameMamager::InTower() && FighterState() != FighterState::attack) Regenerate();
}

bool Hero::IsDown() const {
    return FighterState() == FighterState::died || FighterState() == FighterState::prostrate;
}

void Hero::MoveUpdate() {
    const Ref<Camera> camera = cacheCamera();
    if (!camera) return;

    if (Approximately(InputMove, Vec2{})) {
        moveDir_WorldSpace = {};
        Move(moveDir_WorldSpace, 0, false, false);
    } else {
        const Vec3 input{InputMove.x, 0, InputMove.y};
        // The stick's x goes sideways and its y forward, as the camera sees it. The 0 as fourth
        // component keeps the matrix's translation out of the direction.
        const Vec3 turned = UsingCameraTransformOfTouchDown
                                ? Vec3(CameraTransformWhenTouchDown * Vec4(input, 0))
                                : camera->Node().TransformDirection(input);
        // Flattening shortens the vector when the camera looks down, so the length is restored
        // from the stick. At half deflection under a camera tilted by 60 degrees, 0.25 is left on
        // the ground, and this brings it back to 0.5.
        moveDir_WorldSpace = Normalize(Flat(turned)) * Magnitude(InputMove);
        Move(moveDir_WorldSpace, Total(AttributeType::MoveSpeed), true, true);
    }

    // The height is dropped so that the hero turns toward a higher or lower target without
    // leaning.
    if (Fight_Mode.Value() && !IsMoving()) Node().SetForward(Flat(AimTargetTrans->Position() - Position()));
}

void Hero::UpdateAutoAttack() {
    const Ref<AimTarget> marker = AimTarget::It();
    if (!marker) Utility::BugLog("Hero.Update() AimTarget.It=null ");

    // OnFrame skips this method while attacking is set, so the gap does not run down during an
    // attack. The frame that uses up the timer still returns, and the attack can start in the next
    // one.
    if (attackGapTimer > 0) {
        attackGapTimer -= Time::Delta();
        return;
    }
    const Ref<Enemy> enemy = marker->TargetEnemy();
    // The order of the tests matters: TargetIsInRange needs an enemy. The team is used unchecked,
    // so there must be one whenever there is a target.
    if (enemy && team->CanFight() && !IsMoving() && marker->TargetIsInRange(enemy)) {
        attackGapTimer = AttackGap;
        DoAttack(1);
    }
}

void Hero::BreakOffAttack() {
    // Clearing the gap lets the hero strike as soon as it stands still again. This runs in every
    // frame with a deflected stick, but the flag makes sure the animator is triggered once per
    // attack.
    attackGapTimer = 0;
    if (!attacking) return;
    attacking = false;
    animator->SetInteger("attackIndex", -1);
    animator->SetTrigger("attack");
}

void Hero::Regenerate() {
    recoveryTimer += Time::Delta();
    if (recoveryTimer < RecoveryInterval) return;
    const float maxHealth = Total(AttributeType::MaxHp);
    // Recovery is a share of full health: 0.02 of 500 gives 10 points every five seconds. While
    // the hero is attacking, down or in the tower, the timer pauses and keeps what it has counted.
    const float healed = static_cast<float>(currentHealth()) + currentLevelObj->Recovery * maxHealth;
    SetCurrentHealth(ToInt(Clamp(healed, 0, maxHealth)));
    recoveryTimer = 0;
}

// Carrying

void Hero::OnFingerDown() {
    const Ref<Camera> camera = cacheCamera();
    if (!camera) Utility::BugLog("Hero.OnFingerDown() cacheCamera=null");
    // Kept for MoveUpdate, which steers by this pose instead of the live camera if
    // UsingCameraTransformOfTouchDown is set.
    CameraTransformWhenTouchDown = camera->Node().LocalToWorld();
    DetectdPickup();
}

void Hero::OnFingerUp() {
    ReleasePickup();
}

void Hero::DetectdPickup() {
    if (currentPushable) return;
    const List<Ref<Collider>> near =
        Physics::OverlapSphere(Position(), PickupReach, LayerMask::Of(LayerMgr::pushable()));
    if (near.empty()) return;
    // Takes the first collider found, which need not be the nearest. If that one cannot be picked
    // up, no other is tried.
    const Ref<Pickup> pickup = near.front()->GetComponent<Pickup>();
    if (!pickup || !pickup->CanBePickUp()) return;

    currentPushable = pickup;
    pickup->Pick(PickupPoint);
    // A fade still running from the last drop would pull the carry layer back to 0 while the hero
    // holds the new thing.
    pickuptweener.Kill();
    animator->SetLayerWeight(CarryLayer, 1);
}

void Hero::ReleasePickup() {
    if (currentPushable) currentPushable->Release();
    currentPushable = {};
    pickuptweener.Kill();
    // Starts from the present weight, so a drop during a fade does not make the arms jump, and a
    // call with empty hands changes nothing visible. The callback holds the animator, not the
    // hero.
    pickuptweener =
        Tweens::Value(animator, animator->GetLayerWeight(CarryLayer), 0, ArmsDownTime,
                      [arms = animator](float weight) { arms->SetLayerWeight(CarryLayer, weight); });
}

REFLECT(Hero, HomanFightRole) {
    FIELDS(AimTargetTrans, AttackGap, attackAnimTime, CameraCenter, CameraCenter2,
           DeathPopupAdsPanelProbability, UsingCameraTransformOfTouchDown, PickupPoint);
    METHODS(ToggleFight);
}
