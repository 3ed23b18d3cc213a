#pragma once

#include "game/world/buildings/fixable_in_map.h"

/// A trap that costs the first enemy who touches it a share of its health, and is then gone. With a
/// FixableInMap beside it, it waits to be repaired.
class TrapController final : public Component {
public:
    void Touch(Ref<Collider> c);
    void Destroy();

    void OnStart() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnCollisionEnter(const Collision& collision) override;

    std::string DestroySound = "Impact";
    /// A share of the victim's maximum health.
    float DanmageRatio = 0;
    Ref<SceneObject> DestroyVFX;
    bool Touched = false;
    Ref<FixableInMap> fixableInMap;
};

/// A catapult. Once it is repaired and the player has touched it, it throws at one spot until it wears out.
class Trap_2_Controller final : public FixableInMap {
public:
    void Touch(Ref<Collider> c);
    Task Shoot();
    void Destroy();

    void OnHeroContact(Ref<Collider> other) override;
    void Tick() override;

    std::string ThrowSound;
    std::string DestroySound;
    Ref<SceneObject> ProjectileTarget;
    /// A template that carries a ProjectileBase.
    Ref<SceneObject> Projectile;
    float Cooldown = 3;
    float cooldownTimer = 0;
    /// The seconds of activity that are left.
    float Lifetime = 20;
    /// Where the projectile lies before the throw.
    Ref<SceneObject> PorjectilePoint;
    /// Carries the TweenAnimation of the throw.
    Ref<SceneObject> ThrowMachine;
    bool Touched = false;
};
