/*
 * Runs two attacks that mark a circle on the ground, wait, and then deal damage round it. Each
 * release starts a coroutine that sleeps between its stages and, on waking, checks whether it may
 * go on. The circle doubles as the cancel signal: ForceStop removes it, and both coroutines look
 * for it before the blast. A blast hides the circle first, still reads its position for the
 * effects, and removes it last.
 */
#include "game/units/enemy/skills/blast_skills.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound.h"
#include "engine/content/enum_name.h"
#include "engine/content/reflect.h"
#include "engine/physics/character_controller.h"
#include "engine/tween/tween_animation.h"
#include "game/core/wait_time.h"
#include "game/core/world_space.h"
#include "game/units/enemy/enemy.h"

namespace {

// A jumper spends most of its fall reaching this height, where it stretches its legs for the rest.
constexpr float FlareHeight = 2;
// The two shares add up to 1, so both parts of the fall together take `dropTime`: with 1 s, the
// plunge lasts 0.9 s and the flare 0.1 s.
constexpr float PlungeShare = 0.9f;
constexpr float FlareShare = 0.1f;
constexpr float ExplosionLifetime = 2;

} // namespace

void WarningCircle::Show(Ref<SceneObject> prefab, Vec3 position, double radius, float duration) {
    Remove();
    // The template is 1 m across, so the diameter serves directly as the scale: a radius of 3
    // gives 6 along x and z.
    const auto diameter = static_cast<float>(2 * radius);
    object = Instantiate(prefab, position, prefab->Rotation());
    object->SetLocalScale({diameter, 2, diameter});

    // The template must hold a tween, as the result is used unchecked. The restart comes after the
    // new duration is set, so the filling lasts as long as the warning.
    const Ref<TweenAnimation> filling = object->GetComponentInChildren<TweenAnimation>();
    filling->duration = duration;
    filling->Restart();
}

void WarningCircle::Remove() {
    // The member is emptied before the object is destroyed, so Exists is false from here on and a
    // second Remove has nothing left to destroy.
    Destroy(std::exchange(object, {}));
}

void WarningCircle::Detonate(Ref<Enemy> enemy, CircleDamage& damage, std::string_view sound) const {
    Sound::PlayAt(sound, Position());
    // The damage centres on the circle object itself, so this must run before Remove. A hidden
    // circle will do.
    damage.center = object;
    damage.Excute(enemy);
}

// The jump

bool EnemySkill_JumpAndDrop::CanRelease(Ref<EnemyAction>, Ref<FightRole> target,
                                        Ref<FightRole>& validTarget) {
    validTarget = target;
    return true;
}

void EnemySkill_JumpAndDrop::StartRelease(Ref<EnemyAction> controller, Ref<FightRole> target,
                                          Action finishAct) {
    // The action is copied here because it has two users: the base runs its copy in ForceStop, and
    // the coroutine runs the other on landing.
    EnemySkill::StartRelease(controller, target, finishAct);
    enemy->StandStill();
    // Tweens move the node during the jump, so the character controller stays off until Land or
    // ForceStop switches it on.
    EnableController(false);
    Jump(target->Position(), std::move(finishAct));
}

Task EnemySkill_JumpAndDrop::Jump(Vec3 spot, Action finishAct) {
    const Vec3 way = Flat(spot - Position());
    if (warningOnPreRelease) {
        // The early circle fills over all the waits of the jump. With a wind-up of 0.8 s, a jump
        // of 2 s, a hang of 1 s and a drop of 0.5 s, that is 4.3 s, and it is full at touchdown.
        circle.Show(warningRangeGo, spot, circleDamage.radius,
                    dropTime + jumpTime + PreReleaseTime + warningTime);
    }
    ShowEffect(PreReleaseVFX, Axis::Up);
    co_await Seconds(WholeMilliseconds(PreReleaseTime));
    if (!enemy || enemy->IsDead()) co_return;

    TakeOff(way);
    co_await Seconds(WholeMilliseconds(jumpTime));
    if (!enemy || enemy->IsDead()) co_return;

    // The late circle fills during the hang alone, so it is full when the fall begins.
    if (!warningOnPreRelease) circle.Show(warningRangeGo, spot, circleDamage.radius, warningTime);
    co_await Seconds(warningTime);
    // From here on only the loss of the enemy object ends the jump. An enemy that dies during the
    // hang still comes down.
    if (!enemy) co_return;

    Tweens::Move(Node(), spot + Axis::Up * FlareHeight, dropTime * PlungeShare).Eased(Ease::InCirc);
    co_await Seconds(dropTime * PlungeShare);
    if (!enemy) co_return;

    enemy->animator->SetBool("air", false);
    Tweens::Move(Node(), spot, dropTime * FlareShare);
    co_await Seconds(dropTime * FlareShare);
    if (enemy) Land(spot, finishAct);
}

void EnemySkill_JumpAndDrop::TakeOff(Vec3 way) {
    enemy->CanAim = false;
    enemy->animator->SetTrigger("jump");
    enemy->animator->SetBool("air", true);
    // The top lies halfway to the spot. For a target 10 m away and an AirHeight of 20, that is 5 m
    // along and 20 m up, and the plunge covers the other 5 m.
    Tweens::Move(Node(), Position() + Axis::Up * AirHeight + way * 0.5f, jumpTime).Eased(Ease::OutCirc);
    // A zero `way` has no direction to look in, so an enemy that jumps on the spot keeps its
    // facing.
    if (way != Vec3{}) Tweens::Rotate(Node(), LookRotation(way), jumpTime);
}

void EnemySkill_JumpAndDrop::Land(Vec3 spot, const Action& finishAct) {
    enemy->CanAim = true;
    // ForceStop took the circle away, and it has already run the finish action and switched the
    // controller on.
    if (!circle.Exists()) return;

    circle.Hide();
    if (landingPrefab) Instantiate(landingPrefab, spot, landingPrefab->Rotation());
    EnableController(true);
    if (explosionPrefab)
        Utility::PoolSpawn_AutoRecycle(explosionPrefab, circle.Position(), Axis::Up, EffectMs);
    circle.Detonate(enemy, circleDamage, ExplodeAudio);
    finishAct();
    circle.Remove();
}

void EnemySkill_JumpAndDrop::ForceStop() {
    EnemySkill::ForceStop();
    circle.Remove();
    if (!enemy) return;
    // Without a circle, Land returns before it reaches its own call of this, so the controller has
    // to come back here.
    EnableController(true);
    enemy->CanAim = true;
}

void EnemySkill_JumpAndDrop::EnableController(bool enabled) const {
    if (enemy->CC) enemy->CC->SetEnabled(enabled);
}

// The weapon

void EnemySkill_TRexWeaponSkill::Start() {
    EnemySkill_RunToAttack::Start();
    // Without this component IsStillAttacking stays false, and a release ends after the aim.
    fightAction = GetComponent<EnemyAction_FightWithSkills>();
}

void EnemySkill_TRexWeaponSkill::StartRelease_Real(Ref<EnemyAction>, Ref<FightRole> target,
                                                   Action finishAct) {
    enemy->StandStill();
    AimAndFire(target, std::move(finishAct));
}

Task EnemySkill_TRexWeaponSkill::AimAndFire(Ref<FightRole> target, Action finishAct) {
    co_await Seconds(aimTime);
    if (!IsStillAttacking()) co_return;
    // A target that vanished during the aim ends the skill as a failure.
    if (!target) {
        ForceStop();
        co_return;
    }

    aimlight->SetActive(false);
    // The spot is fixed only now, after the aim. With a warning of 1 s and a flight of 1 s, the
    // target has 2 s to leave it.
    circle.Show(warningRangeGo, target->Position(), circleDamage.radius, warningTime);
    co_await Seconds(warningTime);
    if (!circle.Exists()) co_return;

    circle.Hide();
    if (!IsStillAttacking()) {
        Log::Error("TRexWeaponSkill 武器技能中断释放 ，这时状态=" + EnumName(enemy->FighterState()));
        co_return;
    }
    if (bulletPrefab) co_await FlyBullet();
    // FlyBullet reads the circle only before its wait. If ForceStop removes it during the flight,
    // the bullet still arrives, but there is no blast.
    if (circle.Exists()) Explode(finishAct);
}

Routine EnemySkill_TRexWeaponSkill::FlyBullet() const {
    const Vec3 muzzle = bullutSpawnPoint->Position();
    const Ref<SceneObject> bullet =
        Instantiate(bulletPrefab, muzzle, LookRotation(circle.Position() - muzzle));
    Tweens::Move(bullet, circle.Position(), flyTime).Eased(Ease::Linear);
    co_await Seconds(flyTime);
    Destroy(bullet);
}

void EnemySkill_TRexWeaponSkill::Explode(const Action& finishAct) {
    Destroy(Instantiate(explosionPrefab, circle.Position(), explosionPrefab->Rotation()), ExplosionLifetime);
    circle.Detonate(enemy, circleDamage, ExplodeAudio);
    finishAct();
    circle.Remove();
    aimlight->SetActive(true);
}

void EnemySkill_TRexWeaponSkill::ForceStop() {
    EnemySkill_RunToAttack::ForceStop();
    circle.Remove();
}

REFLECT(EnemySkill_JumpAndDrop, EnemySkill) {
    FIELDS(jumpTime, AirHeight, warningOnPreRelease, PreReleaseVFX, PreReleaseTime, warningTime, dropTime,
           warningRangeGo, explosionPrefab, circleDamage, landingPrefab);
    MARKED_FIELDS(SoundNameMark, ExplodeAudio);
}

REFLECT(EnemySkill_TRexWeaponSkill, EnemySkill_RunToAttack) {
    FIELDS(aimlight, aimTime, warningTime, warningRangeGo, bullutSpawnPoint, bulletPrefab, flyTime,
           explosionPrefab, circleDamage);
    MARKED_FIELDS(SoundNameMark, ExplodeAudio);
}
