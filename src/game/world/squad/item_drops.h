#pragma once

#include "game/prelude.h"

namespace engine {
class RigidBody;
class SpriteRenderer;
} // namespace engine

/// An item thrown into the world. It bobs where it lands, and leaps to the hero when they come near.
class ItemDropEffect_3D final : public Component {
public:
    enum class Step { prepare, dropFinish, moveTohero, moveToHero2, jumpToHero };

    /// Throws the drop from where it is. `onFinish` is the grant.
    void Shoot(Vec3 start, Vec3 startV, Action onFinish);
    /// Flies straight to the target, from however far.
    void MoveToTransform(Ref<SceneObject> target);
    void SetQuality(int value) { quality = value; }
    /// Grants the drop, once at most, and destroys it.
    void Collect();

    void OnFrame() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Ref<Collider> other) override;

    Ref<RigidBody> rigid;
    Ref<Collider> coll;
    Ref<SpriteRenderer> sprite;
    /// The glow of all that is no equipment, and then one for each quality.
    List<Ref<SceneObject>> qualityEffects;
    Vec3 worldPos;
    Vec3 velocity;
    Step step = Step::prepare;
    Action OnFinish;
    int quality = -1;
    /// Takes the place of the world's.
    float gravity = -9.8f;
    /// How long the squad waits for a flight.
    float flyTime = 2;
    float endFlyTime = 0;
    Vec3 fly_start_pos;
    /// The speed of the flight.
    float fly_init_v = 0;
    /// What the flight and the leap gain each second.
    float fly_add_v = 4;
    /// The speed of the leap.
    float jump_init_v = 10;
    Vec3 currentV;
    Ref<SceneObject> endPos;

private:
    void JumpIfHeroIsNear();
    void Fly();
    void Jump();
    void Freeze();
    void ShowGlow(bool shown) const;
};

/// One sprite of a gain that is already stored: it is tossed up, touches the ground and flies into the bag.
class ItemDropEffect2 final : public Component {
public:
    enum class Step { prepare, drop, flytobag };

    /// Tosses the sprite from where it is.
    void Shoot(Vec3 start, Vec3 initVelocity, Ref<SceneObject> target);

    void OnFrame() override;
    void OnCollisionEnter(const Collision& collision) override;

    /// Called on arrival.
    Action OnFinish;
    Ref<SceneObject> endPos;
    Step step = Step::prepare;
    Ref<RigidBody> rigid;
    Vec3 fly_start_pos;
    /// The speed of the flight, which must outrun the body's fall.
    float fly_init_v = 0;
    float fly_add_v = 4;
    Ref<SpriteRenderer> sr;

private:
    void Fly();
};
