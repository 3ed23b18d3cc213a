#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// An upright capsule that walks: it slides along walls, climbs steps and slopes, and keeps one skin width
/// away from everything solid. Nothing moves it but Move, so gravity is the caller's business.
class CharacterController final : public Collider {
public:
    /// Moves the object as far along `motion` as the world allows. Does nothing while disabled or inactive.
    void Move(Vec3 motion);
    /// Whether the last move left it standing on something.
    bool IsGrounded() const { return grounded; }

    /// Before the object's scale.
    float Radius() const { return radius; }
    void SetRadius(float value);
    /// Includes both caps.
    float Height() const { return height; }
    void SetHeight(float value);
    float SkinWidth() const { return skinWidth; }

    ColliderShape WorldShape() const override;

    void OnCreate() override;

private:
    friend struct Reflection<CharacterController>;

    float radius = 0.5f;
    float height = 2;
    float skinWidth = 0.08f;
    float stepOffset = 0.3f;
    float slopeLimit = 45;

    bool grounded = false;
};

} // namespace engine
