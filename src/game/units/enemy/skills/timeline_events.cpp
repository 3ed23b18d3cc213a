/*
 * Carries out the entries of an enemy's skill timeline: hits, a lobbed shot, objects and particles
 * shown for a time, and changes to the enemy's own movement, flight and animation. Each Excute
 * first calls the base with the enemy, then acts at once or starts a coroutine or tween that acts
 * over later frames. Entries that aim read their target from the enemy's current skill at the
 * moment they run. Those that show, play or fly for a while share one clean-up between the end of
 * the wait and Stop, and it tests its references because they may have gone in the meantime.
 */
#include "game/units/enemy/skills/timeline_events.h"

#include "engine/animation/animator.h"
#include "engine/content/reflect.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "game/core/layer_mgr.h"
#include "game/core/world_space.h"
#include "game/ui/ui_manager.h"
#include "game/units/damagable.h"
#include "game/units/enemy/enemy.h"
#include "game/units/enemy/skills/enemy_skill.h"

namespace {

// A lobbed shot looks for the ground from a little above where it ends.
constexpr float GroundProbeHeight = 5;
// The probe starts 5 above the shot's end and is 8 long, so it finds ground down to 3 below that
// end.
constexpr float GroundProbeLength = 8;
constexpr float HitBoxLifetime = 1;
constexpr float ShotLingering = 0.1f;

// A caller that may have to end the routine early keeps the returned Task. The lobbed shot drops
// it and runs to its own end.
Task RunOnUIRoot(Routine routine) {
    return UIManager::It()->StartRoutine(std::move(routine));
}

/// The target of the skill released last; empty when there is none.
Ref<FightRole> SkillTarget(const Enemy& enemy) {
    // The target itself may be empty even when a skill is current, so callers test the result as
    // well.
    if (!enemy.fightAction || !enemy.fightAction->currentSkill) return {};
    return enemy.fightAction->currentSkill->attackTarget;
}

} // namespace

// Hits

void HitBackData::Excute(Ref<Enemy> role) {
    EnemyEventBase::Excute(role);
    const Ref<FightRole> victim = role->currentHitedRole;
    if (!victim) return;
    // Adding the facing gives a direction even when both stand on the same spot. A victim 1 to the
    // side of the enemy is pushed along (1, 0, 1), normalised to about (0.71, 0, 0.71), so the
    // speed over the ground is horinzontalSpeed at any distance.
    const Vec3 away = Normalize(Flat(victim->Position() - role->Position() + role->Forward()));
    victim->HitBack(away * static_cast<float>(horinzontalSpeed) + Axis::Up * static_cast<float>(ySpeed));
}

void FixedHitData::Excute(Ref<Enemy> role) {
    EnemyEventBase::Excute(role);
    const Ref<FightRole> target = SkillTarget(*role);
    // The enemy may have died between the start of the skill and this entry. No range or contact
    // is tested, which is why the target's own position serves as the hit point below.
    if (role->IsDead() || !target) return;
    const Vec3 direction = Normalize(Flat(target->Position() - role->Position()));
    const DamageData damage = role->RollDamage(target);
    target->OnHurt(role, direction, target->Position(), damage);
    role->ReportHit(target);
}

void OpenDamageAttack::Excute(Ref<Enemy> role) {
    EnemyEventBase::Excute(role);
    SetOpen(true);
}

// canAttack is a flag and not a count: when two entries open the same box, the first Stop closes
// it for both. Empty places in the list are skipped.
void OpenDamageAttack::SetOpen(bool open) const {
    for (const Ref<Damagable>& box : openDamagables) {
        if (box) box->canAttack = open;
    }
}

void CircleDamage::Excute(Ref<Enemy> role) {
    EnemyEventBase::Excute(role);
    // The node is stored in the field, so later runs of this entry use it too.
    if (!center) center = role->Node();
    const LayerMask victims = LayerMgr::Combine({LayerMgr::player(), LayerMgr::map_hurtable()});

    for (const auto& collider :
         Physics::OverlapSphere(center->Position(), static_cast<float>(radius), victims)) {
        const Ref<FightRole> target = collider->GetComponent<FightRole>();
        if (!target) continue;
        DamageData damage = role->RollDamage(target);
        // Set after the roll, which would otherwise decide the type. Map_FightRole compares this
        // value and answers only the type it is set to.
        damage.damageType = damageType;
        target->OnHurt(role, Flat(collider->Position() - center->Position()), target->Position(), damage);
        role->ReportHit(target);
    }
}

// The lobbed shot

void ParabolaMoveToTarget::Excute(Ref<Enemy> role) {
    EnemyEventBase::Excute(role);
    if (!role) return;
    if (const Ref<FightRole> target = SkillTarget(*role)) {
        // Both points are fixed here, before the delay, so a target that walks on during the delay
        // or the flight can escape the shot.
        RunOnUIRoot(Shoot(spawnPoint->Position(), target->Position()));
    }
}

Routine ParabolaMoveToTarget::Shoot(Vec3 from, Vec3 to) {
    // The routine can outlive the map. The scene is noted before the wait so that its end can be
    // noticed afterwards, and no bullet is then made.
    const Ref<Scene> map = Role->Node().GetScene();
    // The tip is there from the start of the delay until just after the landing: with a delay of
    // 0.5 and a flight of 1, about 1.6 seconds.
    const Ref<SceneObject> rangeTip = rangeTipPrefab ? Instantiate(rangeTipPrefab, to, Quat{}) : nullptr;
    co_await Seconds(delayTime);
    if (!map) co_return;

    const Ref<SceneObject> bullet = Instantiate(bulletPrefab, from, bulletPrefab->Rotation());
    // Makes the copy active even when its template is not.
    bullet->SetActive(true);
    co_await Fly(bullet, to - from);
    // A bullet destroyed in flight does not land, so it leaves no hit box and no effect.
    if (bullet) Land(bullet->Position());

    co_await Seconds(ShotLingering);
    Destroy(bullet);
    Destroy(rangeTip);
}

// The shot starts level, and falls or climbs ever faster so as to reach the target's height on time.
Routine ParabolaMoveToTarget::Fly(Ref<SceneObject> bullet, Vec3 way) const {
    // Avoids dividing by zero. Shoot then lands the bullet at the point where it was made.
    if (flyTime <= 0) co_return;
    Vec3 velocity = Flat(way) / flyTime;
    // From y = a * t * t / 2, with no vertical speed at the start. For a target 4 below and a
    // flight of 2 seconds, a is -2, and -2 * 4 / 2 gives the -4 needed.
    const float acceleration = 2 * way.y / (flyTime * flyTime);

    // Whole frames are flown, so the end is close to the target but not exact: a flight of 1
    // second at 0.3 seconds a frame takes four steps, 1.2 seconds. Land therefore works from the
    // bullet's real position.
    for (float timer = 0; timer < flyTime; timer += Time::Delta()) {
        co_await NextFrame();
        if (!bullet) co_return;
        velocity.y += acceleration * Time::Delta();
        bullet->SetPosition(bullet->Position() + velocity * Time::Delta());
    }
}

void ParabolaMoveToTarget::Land(Vec3 position) const {
    const auto ground = Physics::Raycast({position + Axis::Up * GroundProbeHeight, Axis::Down},
                                         GroundProbeLength, LayerMgr::Combine({LayerMgr::map_static()}));
    // With the shot ending at height 2 over ground at height 1, the ray runs from 7 down to -1,
    // hits at 1, and the burst is at 2. Without ground in reach it is one above the shot's end.
    const Vec3 burst = (ground ? ground->point : position) + Axis::Up;

    // The hit box needs an owner, so it is left out when the enemy is gone. The effect below needs
    // none and still plays.
    if (landingHitBoxPrefab && Role) {
        const Ref<Damagable> hitBox = Instantiate(landingHitBoxPrefab, burst, Quat{});
        hitBox->Init(Role);
        Destroy(hitBox->Node(), HitBoxLifetime);
    }
    if (landingEffectPrefab) {
        Utility::PoolSpawn_AutoRecycle(landingEffectPrefab, burst, Axis::Forward, EnemySkill::EffectMs);
    }
}

// Things shown for a while

void OpenGameobject::Excute(Ref<Enemy> role) {
    EnemyEventBase::Excute(role);
    routine = RunOnUIRoot(ShowForAWhile());
}

Routine OpenGameobject::ShowForAWhile() {
    Show(true);
    co_await Seconds(static_cast<float>(continueTime));
    Show(false);
}

void OpenGameobject::Stop() {
    // The wait must end first, or it would go on to hide the object later, perhaps during another
    // showing.
    routine.Stop();
    Show(false);
}

void OpenGameobject::Show(bool shown) const {
    if (go) go->SetActive(shown);
}

void InstantiateGameobject::Excute(Ref<Enemy> role) {
    EnemyEventBase::Excute(role);
    if (!pointT) return;
    const Ref<SceneObject> copy = Instantiate(prefab, child ? pointT : nullptr);
    // Set in world space after the parent is given, so the copy starts at pointT whether it hangs
    // there or stands alone.
    copy->SetPosition(pointT->Position());
    Destroy(copy, static_cast<float>(continueTime));
}

void ToggleParticleSystem::Excute(Ref<Enemy> role) {
    EnemyEventBase::Excute(role);
    routine = RunOnUIRoot(PlayForAWhile());
}

Routine ToggleParticleSystem::PlayForAWhile() {
    for (const Ref<ParticleSystem>& particles : pss) {
        if (particles) particles->Play();
    }
    co_await Seconds(static_cast<float>(continueTime));
    StopParticles();
}

void ToggleParticleSystem::Stop() {
    // As in OpenGameobject, the wait ends first so that it cannot stop the particles again during
    // a later run.
    routine.Stop();
    StopParticles();
}

void ToggleParticleSystem::StopParticles() const {
    for (const Ref<ParticleSystem>& particles : pss) {
        if (particles) particles->Stop();
    }
}

// The enemy's own body

void SpeedDecayMove::Excute(Ref<Enemy> role) {
    EnemyEventBase::Excute(role);
    if (ySpeed != 0) role->useGravity = false;
    // Runs at each step of the tween, so the push turns with the enemy. Move takes a distance,
    // hence the factor of the frame time.
    const auto push = [role](Vec3 speed) {
        if (role->CC) role->CC->Move(role->Node().TransformDirection(speed) * Time::Delta());
    };
    // A linear fall to zero covers half of speed times time: 10 for 0.4 seconds moves the enemy
    // about 2. The tag is how Stop finds this tween.
    Tweens::Value(role, Vec3{xSpeed, ySpeed, zSpeed}, Vec3{}, time, push).Eased(Ease::Linear).Tagged(this);
}

// Gravity comes back here and not at the end of the tween, so an entry with a vertical speed
// relies on Stop being called.
void SpeedDecayMove::Stop() {
    if (Role) Role->useGravity = true;
    Tweens::Kill(this);
}

void FlyState::Excute(Ref<Enemy> role) {
    EnemyEventBase::Excute(role);
    role->isFlying = true;
    routine = RunOnUIRoot(LandLater());
}

Routine FlyState::LandLater() {
    co_await Seconds(continueTime);
    Land();
}

void FlyState::Stop() {
    // Ended first, so that an old wait cannot clear isFlying during a later flight.
    routine.Stop();
    Land();
}

void FlyState::Land() const {
    if (Role) Role->isFlying = false;
}

void PlayAttackAnim::Excute(Ref<Enemy> role) {
    EnemyEventBase::Excute(role);
    role->animator->SetTrigger("attack");
    role->animator->SetInteger("attackIndex", attackAnimIndex);
}

void TriggerCustomTrigger::Excute(Ref<Enemy> role) {
    EnemyEventBase::Excute(role);
    EnemyEventCenter::It().GetProxy(role)->Trigger(customTriggerName);
}

REFLECT(HitBackData, EnemyEventBase) {
    FIELDS(horinzontalSpeed, ySpeed);
}

// Nothing to set: the damage comes from the enemy's roll and the victim from its skill.
REFLECT(FixedHitData, EnemyEventBase) {}

REFLECT(OpenDamageAttack, EnemyEventBase) {
    FIELDS(openDamagables);
}

REFLECT(CircleDamage, EnemyEventBase) {
    FIELDS(center, radius, damageType);
}

REFLECT(ParabolaMoveToTarget, EnemyEventBase) {
    FIELDS(delayTime, spawnPoint, bulletPrefab, flyTime, rangeTipPrefab, landingEffectPrefab,
           landingHitBoxPrefab);
}

REFLECT(OpenGameobject, EnemyEventBase) {
    FIELDS(continueTime, go);
}

REFLECT(InstantiateGameobject, EnemyEventBase) {
    FIELDS(continueTime, pointT, prefab, child);
}

REFLECT(ToggleParticleSystem, EnemyEventBase) {
    FIELDS(continueTime, pss);
}

REFLECT(SpeedDecayMove, EnemyEventBase) {
    FIELDS(xSpeed, ySpeed, zSpeed, time);
}

REFLECT(FlyState, EnemyEventBase) {
    FIELDS(continueTime);
}

REFLECT(PlayAttackAnim, EnemyEventBase) {
    FIELDS(attackAnimIndex);
}

REFLECT(TriggerCustomTrigger, EnemyEventBase) {
    FIELDS(customTriggerName);
}
