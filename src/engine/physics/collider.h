#pragma once

#include "engine/physics/collider_shape.h"
#include "engine/scene/component.h"

namespace engine {

class RigidBody;

namespace physics {
class CollisionWorld;
}

/// A touch between two solid colliders, as one of them sees it.
struct Collision {
    Ref<Collider> other;
    Ref<Collider> own;
    Vec3 point;
    /// Points from the other collider toward the own one.
    Vec3 normal;
};

/// A shape on its object's layer that queries find and others touch. It follows the object's pose and scale,
/// and takes part while it is active and enabled. docs/content/physics.md says which contacts are reported.
class Collider : public Component {
public:
    /// A trigger reports what enters it and stops nothing.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger);

    /// In the object's own space.
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);

    // These answer for a disabled collider too.

    virtual ColliderShape WorldShape() const = 0;
    Bounds WorldBounds() const { return WorldShape().WorldBounds(); }
    /// A point inside is its own closest point.
    Vec3 ClosestPoint(Vec3 point) const { return WorldShape().ClosestPoint(point); }
    /// The body on this object or the nearest above it, within the same character; empty when there is none.
    Ref<RigidBody> AttachedBody() const;
    /// The object that it moves with: that of the nearest character controller on or above its own object,
    /// else that of its body. Empty for scenery.
    Ref<SceneObject> Carrier() const;

    void OnLoaded() override { ShapeChanged(); }
    void OnEnable() override;
    void OnDisable() override;

protected:
    void ShapeChanged();
    Vec3 WorldCenter() const { return Node().TransformPoint(center); }
    /// The object's world scale without its signs.
    Vec3 Stretch() const;

    void OnPoseChanged() override { ShapeChanged(); }
    void OnParentChanged() override;

private:
    friend struct Reflection<Collider>;
    friend class physics::CollisionWorld;

    bool isTrigger = false;
    Vec3 center;
    /// Its place in the collision world, or -1.
    int proxy = -1;
};

/// A box along its object's axes.
class BoxCollider final : public Collider {
public:
    Vec3 Size() const { return size; }
    void SetSize(Vec3 value);

    ColliderShape WorldShape() const override;

private:
    friend struct Reflection<BoxCollider>;

    Vec3 size{1};
};

/// A sphere that grows with the largest of its object's scales.
class SphereCollider final : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);

    ColliderShape WorldShape() const override;

private:
    friend struct Reflection<SphereCollider>;

    float radius = 0.5f;
};

/// A cylinder with round caps, along one of its object's axes.
class CapsuleCollider final : public Collider {
public:
    enum class Direction { X, Y, Z };

    float Radius() const { return radius; }
    void SetRadius(float value);
    /// Includes both caps.
    float Height() const { return height; }
    void SetHeight(float value);

    ColliderShape WorldShape() const override;

private:
    friend struct Reflection<CapsuleCollider>;

    float radius = 0.5f;
    float height = 2;
    Direction direction = Direction::Y;
};

} // namespace engine
