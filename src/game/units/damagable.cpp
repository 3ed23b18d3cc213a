/*
 * Turns the physics contacts of a hit box into hits on units. A trigger works out the damage here,
 * while a collision hands the contact to the victim. Both ways use the same test of who can be
 * hit, tell an attacking enemy about its victim and may knock over something that can be gathered.
 * Init must supply the unit first.
 */
#include "game/units/damagable.h"

#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "game/core/world_space.h"
#include "game/units/enemy/enemy.h"
#include "game/world/gathering/interactive_item.h"

void Damagable::Init(Ref<FightRole> _role) {
    role = _role;
    coll = GetComponent<Collider>();
    // HitByTrigger reads the collider of the box it strikes, so a box needs one.
    if (!coll) Destroy(this);
}

void Damagable::OnTriggerEnter(Ref<Collider> other) {
    if (!HasUnit()) return;
    const Ref<Damagable> box = other->GetComponent<Damagable>();
    if (CanHit(box)) HitByTrigger(box);
    TryHitTree(other, other->Position() - Position());
}

void Damagable::OnCollisionEnter(const Collision& collision) {
    HitByContact(collision);
}

// The timer follows the clock and not the calls, of which there is one for each collider that is touched.
void Damagable::OnCollisionStay(const Collision& collision) {
    const bool isFirstStay = !lastStayTime;
    // The first call adds nothing but hits anyway. With a cooldown of 1 and calls at 10, 10.5 and
    // 11 seconds, the first hits and resets the timer, the second brings it to 0.5, and the third
    // reaches 1 and hits. Time spent apart counts too, since lastStayTime is kept when the contact
    // ends.
    contactHitTimer += Time::Game() - lastStayTime.value_or(Time::Game());
    lastStayTime = Time::Game();
    if (!isFirstStay && contactHitTimer < contactHitCooldown) return;
    contactHitTimer = 0;
    HitByContact(collision);
}

bool Damagable::HasUnit() const {
    if (!role) Log::Error("Null !!!");
    return static_cast<bool>(role);
}

bool Damagable::CanHit(Ref<Damagable> other) const {
    // This bars a unit from hitting its own boxes, but does not compare sides.
    return canAttack && other && other->role && other->role != role && other->canBeAttack;
}

// Unlike the other ways to hit, this one applies the box's ratio after the formula.
void Damagable::HitByTrigger(Ref<Damagable> other) {
    const Ref<FightRole> victim = other->role;
    DamageData damage = FightRole::DamageCompute(role->GetDamage(other), role, victim);
    // Harm is negative, so zero or more hurts nobody. A damage of -10 with a ratio of 1.5 arrives
    // as -15.
    if (damage.Damage < 0) {
        damage = DamageData::Affix(damage, other->BeenAttackRatio);
        const Vec3 direction = Flat(victim->Position() - role->Position());
        victim->OnHurt(role, direction, other->coll->ClosestPoint(Position()), damage);
        other->OnHited.Raise(damage.Damage);
    }
    // Outside the test above: the enemy learns of its victim even when the hit did no harm.
    TellEnemyOfHit(victim);
}

void Damagable::HitByContact(const Collision& collision) {
    if (!HasUnit()) return;
    const Ref<Damagable> box = collision.other->GetComponent<Damagable>();
    if (CanHit(box)) {
        box->role->OnHurt(this, collision, box);
        TellEnemyOfHit(box->role);
    }
    TryHitTree(collision.other, -collision.normal);
}

void Damagable::TellEnemyOfHit(Ref<FightRole> victim) const {
    if (const Ref<Enemy> enemy = role.As<Enemy>()) enemy->ReportHit(victim);
}

void Damagable::TryHitTree(Ref<Collider> touched, Vec3 direction) const {
    if (!canAttack || !CanHitTree || !role.As<Enemy>()) return;
    if (const Ref<InteractiveItem> item = touched->GetComponent<InteractiveItem>()) {
        item->BeenHitByEnemies(direction);
    }
}

void DamageArea::OnTriggerEnter(Ref<Collider> other) {
    // The tag is that of the touched collider's own node.
    if (Utility::IsPlayerUnit(other->Node().Tag())) Log::Error("hit player");
}

REFLECT(Damagable, Component) {
    FIELDS(BeenAttackRatio, canAttack, canBeAttack, isFeeble, CanHitTree, contactHitCooldown,
           contactHitTimer);
}

REFLECT(DamageArea, Component) {}
