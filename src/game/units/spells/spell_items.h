#pragma once

#include "game/units/fight_role.h"

namespace engine {
class SphereCollider;
}

/// The decoy: a pooled toy that enemies attack in place of the squad. Hits only knock it about.
class Spell_2_item final : public FightRole {
public:
    using FightRole::OnHurt;
    void OnHurt(Ref<FightRole> releaser, Vec3 hitDir, Vec3 hitPoint, DamageData damage) override;
    void HitBack(Vec3 direction);
    /// Shrivels for a second, and goes back to the pool.
    Task Destroy();
    /// Freezes it once it lies on the ground.
    Task BeStatic();

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;

    Ref<RigidBody> rigidbody;
    Ref<SphereCollider> collider;
    float LifeTime = 20;
    /// The models, of which each throw shows one.
    List<Ref<SceneObject>> toys;
    Ref<SceneObject> ActiveToy;
    bool DestroyProgress = false;

private:
    void ShowRandomToy();
};

/// The bomb. It flies along a parabola, and goes off when it touches an enemy or its time is up.
class Spell_3_item final : public Component {
public:
    /// The vertical acceleration of its flight.
    float Gravity() const;
    void InitKinematicMove(Vec3 _initV);
    void Explode();
    void Destroy();

    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const Collision& collision) override;

    Ref<RigidBody> rigid;
    Ref<SceneObject> DestroyVFX;
    float DamageRadius = 3;
    float LifeTime = 5;
    bool Exploded = false;
    float gravityScale = 2;
    /// The velocity of the flight, as it is now.
    Vec3 initV;
    bool moveFinished = false;
};
