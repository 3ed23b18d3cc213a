/*
 * Runs two traps that are set off by touch. The first passes trigger and collision contacts to
 * Touch, which hurts one enemy by a share of its health and removes the trap. The second is
 * repaired through FixableInMap, is started by the player's touch, and then throws from Tick until
 * its lifetime is used up.
 */
#include "game/units/traps.h"

#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/tween/tween_animation.h"
#include "game/core/layer_mgr.h"
#include "game/core/world_space.h"
#include "game/rpg/enums.h"
#include "game/units/enemy/enemy.h"
#include "game/units/projectile.h"

namespace {

/// How long the arm swings before it lets go.
constexpr float SwingTime = 0.25f;

} // namespace

void TrapController::OnStart() {
    fixableInMap = GetComponent<FixableInMap>();
}

void TrapController::OnTriggerEnter(Ref<Collider> other) {
    Touch(other);
}

void TrapController::OnCollisionEnter(const Collision& collision) {
    Touch(collision.other);
}

void TrapController::Touch(Ref<Collider> c) {
    // A trap without a FixableInMap, or with a disabled one, is armed from the start.
    const bool awaitsRepair = fixableInMap && fixableInMap->Enabled() && !fixableInMap->isFixed;
    if (awaitsRepair || Touched || !LayerMgr::IsEnemyPart(c->Node())) return;
    const Ref<Enemy> enemy = c->GetComponentInParent<Enemy>();
    if (!enemy) return;

    // Set before the damage, so that a further contact, for instance from another collider of the
    // same enemy, does no harm.
    Touched = true;
    // With a maximum of 200 and a ratio of 0.25 the damage is 50, whatever health the enemy has
    // left.
    const int damage = ToInt(enemy->Total(AttributeType::MaxHp) * DanmageRatio);
    enemy->OnHurt({}, c->Position() - Position(), Position(), DamageData::TrapDefault(damage));
    Destroy();
}

void TrapController::Destroy() {
    Sound::PlayAt(DestroySound, Position());
    engine::Destroy(Node());
    if (DestroyVFX) Instantiate(DestroyVFX, Position(), Rotation());
}

void Trap_2_Controller::OnHeroContact(Ref<Collider> other) {
    // The base goes first, because a repair made during this call sets isFixed, and the same
    // contact can then start the catapult.
    FixableInMap::OnHeroContact(other);
    Touch(other);
}

void Trap_2_Controller::Touch(Ref<Collider> c) {
    if (isFixed && Utility::IsPlayerLayer(c->Node().Layer())) Touched = true;
}

void Trap_2_Controller::Tick() {
    FixableInMap::Tick();
    if (!Touched) return;

    // The lifetime runs only after the starting touch, not from the repair.
    Lifetime -= Time::Delta();
    if (Lifetime <= 0) return Destroy();
    cooldownTimer -= Time::Delta();
    if (cooldownTimer > 0) return;
    // The timer begins at zero, so the first throw comes at once. With a Cooldown of 3 and a
    // Lifetime of 20 there are about seven throws, at roughly 0, 3, 6 and so on to 18 seconds.
    cooldownTimer = Cooldown;
    Shoot();
}

Task Trap_2_Controller::Shoot() {
    ThrowMachine->GetComponent<TweenAnimation>()->Restart();
    Sound::PlayAt(ThrowSound, Position());

    const Ref<ProjectileBase> stone = ProjectileBase::FetchLike(Projectile->GetComponent<ProjectileBase>());
    stone->SetActive(true);
    stone->Node().SetPosition(PorjectilePoint->Position());
    stone->Node().SetRotation(PorjectilePoint->Rotation());
    // The stone hangs on the throwing point, so it follows the arm during the swing.
    stone->Node().SetParent(PorjectilePoint);

    co_await Seconds(SwingTime);
    // The catapult or the stone may have gone during the wait.
    if (!IsAlive() || !stone) co_return;
    stone->Node().SetParent({});
    stone->ThrowToTarget(ProjectileTarget->Position());
}

// Only switches the catapult off; its node stays, unlike that of TrapController.
void Trap_2_Controller::Destroy() {
    Sound::PlayAt(DestroySound, Position());
    SetActive(false);
}

REFLECT(TrapController, Component) {
    MARKED_FIELDS(SoundNameMark, DestroySound);
    FIELDS(DanmageRatio, DestroyVFX);
}

REFLECT(Trap_2_Controller, FixableInMap) {
    MARKED_FIELDS(SoundNameMark, ThrowSound, DestroySound);
    FIELDS(ProjectileTarget, Projectile, Cooldown, Lifetime, PorjectilePoint, ThrowMachine);
}
