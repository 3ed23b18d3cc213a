/*
 * Lets the hero lift, carry and throw an object, and lets a thrown rock hurt enemies. Pick and
 * Release switch between two states through SetCarried: carried, the body is kinematic, its
 * colliders are off and OnFrame copies the carrying point's pose; released, physics moves it
 * again. One countdown bars lifting for a while, and a rock keeps a second one for its hits.
 */
#include "game/world/treasure/pickup.h"

#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/layer_mgr.h"
#include "game/core/wait_time.h"
#include "game/rpg/enums.h"
#include "game/save/transform_saved.h"
#include "game/units/damage_data.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/world/camera/camera_rig_controller.h"

namespace {

// This is a speed of 0.1, squared, so that it compares with SqrMagnitude without a root.
constexpr float RestingSpeedSquared = 0.01f;
constexpr float TurnTime = 0.3f;
constexpr float CloseUpTime = 2;

void BlendInSlowMotion(CameraRigController& rig, CameraRigController::View view) {
    rig.SetWeight(view, Ease::Linear, 1, true, true);
}

} // namespace

void Pickup::OnCreate() {
    colliders = GetComponentsInChildren<Collider>();
    rigid = GetComponent<RigidBody>();
    if (CenterOfMass) rigid->SetCenterOfMass(CenterOfMass->LocalPosition());
    if (SleepOnAwake) rigid->Sleep();
    save = GetComponent<TransformSaved>();
    _pickupCooldown = PickupCooldown;
}

void Pickup::OnFrame() {
    _pickupCooldown -= Time::Delta();
    if (!IsPickup || !pickupPoint) return;
    Node().SetPosition(pickupPoint->Position());
    Node().SetRotation(pickupPoint->Rotation());
}

void Pickup::Pick(Ref<SceneObject> pickPoint) {
    if (save) save->BeenPicked = true;
    SetCarried(true);
    pickupPoint = pickPoint;
}

// Needs an earlier Pick, since the throw takes its direction from pickupPoint. The body leaves the
// kinematic state before it gets its velocity.
void Pickup::Release() {
    SetCarried(false);
    rigid->SetVelocity(pickupPoint->Forward() * ReleaseSpeed);
    _pickupCooldown = PickupCooldown;
    if (save) StartRoutine(SaveAtRest());
}

void Pickup::SetCarried(bool carried) {
    // With its colliders off, the carried object cannot push against the hero who holds it.
    for (const Ref<Collider>& collider : colliders) collider->SetEnabled(!carried);
    IsPickup = carried;
    rigid->SetKinematic(carried);
}

Routine Pickup::SaveAtRest() {
    // The cooldown passes first, and only then is the speed tested, so the pose is not saved at
    // the very start of the throw.
    co_await Seconds(WholeMilliseconds(PickupCooldown));
    co_await Until([this] { return SqrMagnitude(rigid->Velocity()) <= RestingSpeedSquared; });
    save->SaveData();
}

Task Pickup::PickupCamera() {
    const Ref<Hero> hero = Hero::Instance();
    const Ref<CameraRigController> rig = CameraRigController::Instance();
    if (!rig) co_return;
    Tweens::TurnToward(hero->Node(), rig->MainCamera->Position(), TurnTime);
    BlendInSlowMotion(*rig, CameraRigController::PickupView);
    co_await Seconds(CloseUpTime);
    // Both the object and the rig may have gone during the close-up. AtHome is read only now, so
    // the view suits the place where the hero is at its end.
    if (!IsAlive() || !rig) co_return;
    BlendInSlowMotion(
        *rig, hero->AtHome.Value() ? CameraRigController::HomeView : CameraRigController::OutdoorView);
}

void InteractiveRock::OnFrame() {
    // The base call moves a carried rock and counts down its pickup cooldown. Without it neither
    // would happen.
    Pickup::OnFrame();
    hurtingCooldownTimer -= Time::Delta();
}

void InteractiveRock::OnCollisionEnter(const Collision& collision) {
    if (hurtingCooldownTimer > 0) return;
    hurtingCooldownTimer = HurtingCooldown;

    const int layer = collision.other->Node().Layer();
    if (layer != LayerMgr::enemy() && layer != LayerMgr::enemy_body()) return;
    if (Magnitude(rigid->Velocity()) < HurtingSpeedThreshold) return;
    const Ref<Enemy> enemy = collision.other->GetComponentInParent<Enemy>();
    // The layer alone does not prove that an Enemy stands above the collider.
    if (!enemy) return;

    // An enemy with a maximum of 200 health loses 80 at the default ratio of 0.4, however much it
    // has left.
    const int damage = ToInt(enemy->Total(RPG::AttributeType::MaxHp) * DamageRatio);
    enemy->OnHurt_FromEnvir(HurtingLevel, Normalize(enemy->Position() - Position()), Position(),
                            DamageData::TrapDefault(damage));
}

REFLECT(Pickup, Component) {
    FIELDS(PickupCooldown, SleepOnAwake, ReleaseSpeed, CenterOfMass);
    METHODS(PickupCamera);
}

REFLECT(InteractiveRock, Pickup) {
    FIELDS(HurtingLevel, HurtingSpeedThreshold, DamageRatio, HurtingCooldown);
}
