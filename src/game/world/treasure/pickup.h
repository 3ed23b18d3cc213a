#pragma once

#include "game/prelude.h"

class TransformSaved;

namespace engine {
class RigidBody;
}

/// Something that the hero can lift, carry and throw. Its colliders lie on the layer "pushable".
class Pickup : public Component {
public:
    bool CanBePickUp() const { return _pickupCooldown <= 0; }
    /// From now on it keeps the pose of that point.
    virtual void Pick(Ref<SceneObject> pickPoint);
    /// Throws it forward, and saves its pose once it has come to rest.
    virtual void Release();
    /// A close-up of the hero, for content to wire.
    Task PickupCamera();

    void OnCreate() override;
    void OnFrame() override;

    /// The seconds after its creation and after each throw in which it cannot be lifted.
    float PickupCooldown = 1;
    Ref<RigidBody> rigid;
    bool IsPickup = false;
    bool SleepOnAwake = true;
    Ref<SceneObject> pickupPoint;
    float ReleaseSpeed = 4;
    /// Optional, like the next.
    Ref<TransformSaved> save;
    Ref<SceneObject> CenterOfMass;

private:
    void SetCarried(bool carried);
    Routine SaveAtRest();

    float _pickupCooldown = 0;
    List<Ref<Collider>> colliders;
};

/// A rock that hurts the enemies it hits at speed.
class InteractiveRock final : public Pickup {
public:
    void OnFrame() override;
    void OnCollisionEnter(const Collision& collision) override;

    int HurtingLevel = 1;
    float HurtingSpeedThreshold = 5;
    /// The share of the enemy's full health that a hit takes.
    float DamageRatio = 0.4f;
    /// The seconds after any contact in which the next does not count.
    float HurtingCooldown = 1;

private:
    float hurtingCooldownTimer = 0;
};
