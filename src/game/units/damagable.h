#pragma once

#include <optional>

#include "game/prelude.h"

class FightRole;

/// A hit box: a weapon or a part of a body, through which units deal and take hits.
class Damagable final : public Component {
public:
    /// Destroys the component when its object has no collider.
    void Init(Ref<FightRole> _role);

    void OnTriggerEnter(Ref<Collider> other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

    /// Scales the damage taken through this box.
    float BeenAttackRatio = 1;
    Ref<Collider> coll;
    bool canAttack = false;
    bool canBeAttack = true;
    /// A weak spot.
    bool isFeeble = false;
    /// Knocks over what can be gathered.
    bool CanHitTree = false;
    /// The seconds between two hits of a lasting contact.
    float contactHitCooldown = 1;
    float contactHitTimer = 1;
    Ref<FightRole> role;
    /// With the Damage of a harmful hit by a trigger, or of any projectile.
    Event<int> OnHited;

private:
    /// Logs an error when it has none.
    bool HasUnit() const;
    bool CanHit(Ref<Damagable> other) const;
    void HitByTrigger(Ref<Damagable> other);
    void HitByContact(const Collision& collision);
    void TellEnemyOfHit(Ref<FightRole> victim) const;
    void TryHitTree(Ref<Collider> touched, Vec3 direction) const;

    std::optional<float> lastStayTime;
};

/// A trigger for trying out a map: it logs each of the player's units that enters.
class DamageArea final : public Component {
public:
    void OnTriggerEnter(Ref<Collider> other) override;
};
