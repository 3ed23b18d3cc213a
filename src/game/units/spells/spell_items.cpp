/*
 * Runs two thrown items that go back to the object pool when they are done. The decoy is a physics
 * body that joins the squad's puppet list while enabled, gets knocked about by hits and shrivels
 * away when its time is up or the hero is too far off. The bomb steps its own parabola until its
 * first contact, then lies there until an enemy touches it or its fuse runs out. Each schedules
 * its end in OnEnable and must cancel that call before going back to the pool, or it would fire
 * during a later use.
 */
#include "game/units/spells/spell_items.h"

#include "engine/content/reflect.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/core/layer_mgr.h"
#include "game/core/object_pool.h"
#include "game/core/trajectories.h"
#include "game/core/world_space.h"
#include "game/rpg/enums.h"
#include "game/units/hero/hero.h"
#include "game/world/squad/team.h"

namespace {

/// A decoy further from the hero than this is given up.
constexpr float DecoyLeash = 30;
constexpr float DecoyKnockSpeed = 4;
constexpr float DecoyShake = 2;
constexpr float ShrivelTime = 1;
// The toy narrows to a fifth of its width and keeps its height and depth.
constexpr Vec3 ShrivelledScale{0.2f, 1, 1};
constexpr float GroundMargin = 0.05f;

/// The bomb is worth this many of the hero's attacks.
constexpr float BombPower = 5;

} // namespace

void Spell_2_item::OnCreate() {
    FightRole::OnCreate();
    rigidbody = GetComponent<RigidBody>();
    collider = GetComponent<SphereCollider>();
}

void Spell_2_item::OnEnable() {
    FightRole::OnEnable();
    DestroyProgress = false;
    ShowRandomToy();
    SetFighterState(FighterState::move, true);
    if (const Ref<Team> squad = Hero::Squad()) squad->puppet.push_back(this);
    // Undoes BeStatic, which may have frozen the body in an earlier use.
    rigidbody->SetKinematic(false);
    CallAfter(LifeTime, [this] { Destroy(); });
}

void Spell_2_item::ShowRandomToy() {
    if (ActiveToy) {
        // A shrivel tween left from the last use would go on shrinking the toy, so it is stopped
        // before the scale is put back to 1.
        Tweens::Kill(ActiveToy);
        ActiveToy->SetActive(false);
    }
    ActiveToy = toys[Random::Range(0, toys.Count())];
    ActiveToy->SetActive(true);
    ActiveToy->SetLocalScale(Vec3{1});
}

void Spell_2_item::OnDisable() {
    if (const Ref<Team> squad = Hero::Squad()) squad->puppet.Remove(this);
}

void Spell_2_item::OnFrame() {
    FightRole::OnFrame();
    // This asks again every frame that the decoy is out of range. The DestroyProgress check in
    // Destroy lets only the first request through.
    if (Hero::Instance() && Distance(Position(), Hero::GetHeroPosition()) > DecoyLeash) Destroy();
    if (!DestroyProgress) return;
    rigidbody->AddRelativeTorque(Random::InsideUnitSphere() * DecoyShake, ForceMode::VelocityChange);
    rigidbody->AddRelativeForce(Random::InsideUnitSphere() * DecoyShake, ForceMode::VelocityChange);
}

void Spell_2_item::OnCollisionEnter(const Collision& collision) {
    if (LayerMgr::IsEnemyPart(collision.other->Node())) HitBack(Normalize(Position() - collision.point));
}

// The damage is not used. The push goes away from the attacker, or along hitDir when there is
// none.
void Spell_2_item::OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) {
    HitBack(Normalize(releaser ? Position() - releaser->Position() : hitDir));
}

void Spell_2_item::HitBack(Vec3 direction) {
    // The velocity is replaced, not added to, so quick hits in a row do not build up speed.
    rigidbody->SetVelocity(direction * DecoyKnockSpeed);
}

Task Spell_2_item::Destroy() {
    if (DestroyProgress || !IsAlive()) co_return;
    DestroyProgress = true;
    Tweens::Scale(ActiveToy, ShrivelledScale, ShrivelTime);

    co_await Seconds(ShrivelTime);
    if (!IsAlive()) co_return;
    // A decoy given up after 5 of its 20 seconds still has its lifetime call pending, which would
    // cut the next throw short.
    CancelTimedCalls();
    SetFighterState(FighterState::died, true);
    GameobjectPool::It().Recycle(Name(), Node());
}

Task Spell_2_item::BeStatic() {
    const LayerMask scenery = LayerMask::Of(LayerMgr::map_static());
    // The ray starts at the centre, so it must be longer than the radius to reach the ground: a
    // radius of 0.5 gives 0.55. Only static scenery counts, so a decoy lying on an enemy is not
    // frozen.
    while (!Physics::Raycast({Position(), Axis::Down}, collider->Radius() + GroundMargin, scenery)) {
        co_await NextFrame();
        if (!IsAlive()) co_return;
    }
    rigidbody->SetKinematic(true);
}

// With world gravity at -9.81 and a scale of 2 this is -19.62.
float Spell_3_item::Gravity() const {
    return Physics::Gravity.y * gravityScale;
}

void Spell_3_item::OnEnable() {
    Exploded = false;
    CallAfter(LifeTime, [this] { Explode(); });
}

void Spell_3_item::InitKinematicMove(Vec3 _initV) {
    initV = _initV;
    // OnPhysicsStep works gravity into the velocity itself, so the body's own gravity must not act
    // as well.
    rigid->SetUseGravity(false);
}

void Spell_3_item::OnPhysicsStep() {
    if (moveFinished) return;
    // The position is worked out before initV moves on, since this step starts with the old
    // velocity.
    const Vec3 next = PhysicsUtil::GetParabolaNextPosition(Position(), initV, Gravity(), Time::Delta());
    Node().SetForward(initV);
    initV = PhysicsUtil::GetParabolaNextVelocity(initV, Gravity(), Time::Delta());
    rigid->MovePosition(next);
}

// The first contact with anything ends the flight. Exploded keeps further contacts from setting
// the bomb off twice.
void Spell_3_item::OnCollisionEnter(const Collision& collision) {
    if (!moveFinished) {
        rigid->SetVelocity({});
        moveFinished = true;
    }
    if (!Exploded && LayerMgr::IsEnemyPart(collision.other->Node())) Explode();
}

void Spell_3_item::Explode() {
    Exploded = true;
    const Ref<Hero> hero = Hero::Instance();
    // An attack of 20 makes 100 damage.
    const DamageData damage = DamageData::TrapDefault(ToInt(hero->Total(AttributeType::Atk) * BombPower));
    Utility::HurtEnemiesOverlapSphere(hero, Position(), DamageRadius, damage);
    Destroy();
}

// The effect is created before the bomb is recycled, while its position is still that of the
// blast.
void Spell_3_item::Destroy() {
    CancelTimedCalls();
    if (DestroyVFX) Instantiate(DestroyVFX, Position(), Rotation());
    GameobjectPool::It().Recycle(Name(), Node());
}

REFLECT(Spell_2_item, FightRole) {
    FIELDS(LifeTime, toys);
}

REFLECT(Spell_3_item, Component) {
    FIELDS(rigid, DestroyVFX, DamageRadius, LifeTime, gravityScale);
}
