/*
 * Flies a pooled shot and deals its hits. A shot is fetched, placed, activated, given an owner and
 * then launched. A tween moves it, and after each frame's animation a sphere is swept from
 * lastPosition to the present position, so that a fast shot does not skip what lies between. The
 * hits found are first dealt to victims, then searched for something that stops the shot. Destroy
 * clears the flight and returns the shot to the pool.
 */
#include "game/units/projectile.h"

#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "game/core/object_pool.h"
#include "game/core/world_space.h"
#include "game/units/damagable.h"
#include "game/units/elements.h"
#include "game/units/hero/hero.h"

namespace {

constexpr float ShortestSweep = 0.1f;
constexpr int EffectMilliseconds = 2000;
/// The seconds for which a trail outlives its flight, to fade.
constexpr float TrailLinger = 2;

bool IsOn(LayerMask layers, const RaycastHit& hit) {
    return hit.collider && layers.Has(hit.collider->Node().Layer());
}

void ShowEffect(Ref<SceneObject> effect, Vec3 position) {
    if (effect) Utility::PoolSpawn_AutoRecycle(effect, position, Axis::Up, EffectMilliseconds);
}

} // namespace

Ref<ProjectileBase> ProjectileBase::FetchLike(Ref<ProjectileBase> prefab) {
    // The template's name is the pool's key here, and Destroy hands the shot back under its own
    // name, so the two must agree.
    const Ref<ProjectileBase> projectile = GameobjectPool::It().Fetch<ProjectileBase>(prefab->Name(), prefab);
    projectile->Node().SetParent({});
    // Its last owner would have it sweep all the way from where it last ended.
    projectile->Init({});
    return projectile;
}

void ProjectileBase::OnCreate() {
    if (!Trail) Trail = GetComponentInParent<TrailRenderer>();
    rigid = GetComponent<RigidBody>();
}

void ProjectileBase::Init(Ref<FightRole> owner) {
    role = owner;
}

void ProjectileBase::ShootToTarget(Vec3 target_position) {
    Launch(target_position, flyStyle);
}

void ProjectileBase::ShootToTarget(Ref<SceneObject> target) {
    targetT = target;
    OnSpawn();
    Node().LookAt(target->Position());
}

void ProjectileBase::ThrowToTarget(Vec3 point) {
    Init(Hero::Instance());
    Launch(point, FlyStyle::flytotarget);
}

void ProjectileBase::Launch(Vec3 point, FlyStyle style) {
    targetPos = point;
    // Comes before the tween is made, because it ends in ClearState, which would kill the new
    // flight too.
    OnSpawn();
    Node().LookAt(point);
    if (style == FlyStyle::flytotarget) {
        // At a speed of 80, a point 40 units away is reached in 0.5 seconds.
        movetweenr = Tweens::Move(Node(), point, Distance(Position(), point) / Speed);
    } else if (style == FlyStyle::flyforward) {
        // The shot has just been turned to the point, but flies on past it: with the defaults, 80
        // times 10 gives 800 units.
        movetweenr = Tweens::Move(Node(), Position() + Forward() * (Speed * LifeTime), LifeTime);
    }
    movetweenr.OnComplete(this, &ProjectileBase::OnArrival);
}

void ProjectileBase::OnSpawn() {
    lastPosition = Position();
    if (TrailVFX_Prefab) TrailVFX = Instantiate(TrailVFX_Prefab, Position(), Rotation());
    Sound::PlayAt(OnShootSound, Position());
    ClearState();
}

void ProjectileBase::ClearState() {
    DamagePoint.clear();
    fightRolesWasHited.clear();
    if (Trail) Trail->Clear();
    CancelTimedCalls();
    movetweenr.Kill();
    if (rigid) rigid->Sleep();
}

void ProjectileBase::OnAfterAnimation() {
    if (!role.IsSet()) return;
    if (TrailVFX) TrailVFX->SetPosition(Position());
    Sweep();
    lastPosition = Position();
}

// The tween ends before the frame's sweep, which would miss the last stretch.
void ProjectileBase::OnArrival() {
    Sweep();
    // Does nothing if the sweep has just ended the flight.
    Destroy();
}

void ProjectileBase::Sweep() {
    if (!role) return;
    CollectAllHits();
    CheckHitLayer();
    CheckDestroyLayer();
}

void ProjectileBase::CollectAllHits() {
    // Emptied first, so that the hits of an earlier sweep do not count again. IsOn drops the
    // entries left without a collider.
    raycastHits.fill({});
    // The stretch flown since the last sweep: at a speed of 80 and 60 frames a second, about 1.3
    // units.
    const Vec3 movement = Position() - lastPosition;
    const float length = Magnitude(movement);
    if (length < ShortestSweep) return;
    Physics::SphereCastAll({lastPosition, movement}, Radius, length, raycastHits, LayerMask::Everything(),
                           Triggers::Ignore);
}

void ProjectileBase::CheckHitLayer() {
    List<Ref<Damagable>> victims;
    for (const RaycastHit& hit : raycastHits) {
        if (!IsOn(HitLayer, hit)) continue;
        const Ref<Damagable> box = hit.collider->GetComponent<Damagable>();
        if (!box || !box->role || box->role == role || !box->canBeAttack) continue;
        if (fightRolesWasHited.Contains(box->role)) continue;

        // Recorded by role and not by box, so a victim with several hit boxes is struck once in a
        // flight.
        fightRolesWasHited.push_back(box->role);
        victims.push_back(box);
        DamagePoint.Set(box, hit.point);
        // The rest of this sweep is left alone, but the shot may still strike someone else in a
        // later frame.
        if (OneTimeOneHit) break;
    }
    for (const Ref<Damagable>& box : victims) Hit(box);
}

void ProjectileBase::Hit(Ref<Damagable> box) {
    const Ref<FightRole> victim = box->role;
    victim->OnHurt(this, box);
    if (box->OnHited.HasHandlers()) {
        box->OnHited.Raise(FightRole::DamageCompute(role->GetDamage(box), role, victim).Damage);
    }
    ShowEffect(hitedEffect_Prefab, Position());
    if (eleType != AttackEleType::None) {
        Utility::GetSingleSobj<EleAttackPitch>()->Apply(eleType, role, victim, Position());
    }
}

void ProjectileBase::CheckDestroyLayer() {
    for (const RaycastHit& hit : raycastHits) {
        if (IsOn(DestroyLayer, hit)) return Destroy(hit.point);
    }
}

void ProjectileBase::Destroy() {
    Destroy(Position());
}

void ProjectileBase::Destroy(Vec3 destroyPosition) {
    const bool isInPool = !Node().ActiveSelf();
    if (isInPool) return;

    // Noted before the shot goes back to the pool, so that the sound plays where the flight ended.
    const Vec3 position = Position();
    ClearState();
    GameobjectPool::It().Recycle(Name(), this);
    Sound::PlayAt(OnDestroySound, position);
    ShowEffect(DestroyVFX_Prefab, destroyPosition);
    // The effect is not a child of the shot, so it can stay behind. Emptying the handle keeps the
    // next flight from moving it.
    if (TrailVFX) engine::Destroy(std::exchange(TrailVFX, {}), TrailLinger);
}

REFLECT_ENUM(AttackEleType, None, Fire, Ice, Thunder);
REFLECT_ENUM(ProjectileBase::FlyStyle, flyforward, flytotarget);

REFLECT(ProjectileBase, Component) {
    MARKED_FIELDS(SoundNameMark, OnShootSound, OnDestroySound);
    FIELDS(eleType, LifeTime, OneTimeOneHit, Trail, TrailVFX_Prefab, hitedEffect_Prefab, DestroyVFX_Prefab,
           Speed, flyStyle, AttackRatio, DestroyLayer, HitLayer, Radius);
}
