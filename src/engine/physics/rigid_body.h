#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace engine {

namespace physics {
class Dynamics;
}

enum class ForceMode {
    /// Acts for the length of one physics step.
    Force,
    Impulse,
    /// Added to the velocity as it is, whatever the mass.
    VelocityChange
};

/// The world axes along which a body does not move, or about which it does not turn.
struct FrozenAxes {
    bool x = false;
    bool y = false;
    bool z = false;
};

/// Lets gravity, forces and collisions move its object, in the shape of the solid colliders on and under it.
/// The body's pose is the object's: to put it somewhere, move the object.
class RigidBody final : public Component {
public:
    /// A kinematic body moves only with its object. It has no velocity, and ignores any that it is given.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool use);
    void Freeze(FrozenAxes position, FrozenAxes rotation);
    void Unfreeze() { Freeze({}, {}); }

    /// In the object's axes, without its scale. Until this is called it is the middle of the colliders.
    void SetCenterOfMass(Vec3 local) { centerOfMass = local; }

    Vec3 Velocity() const { return velocity; }
    void SetVelocity(Vec3 value);
    /// In radians a second.
    Vec3 AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(Vec3 value);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// The same along the object's own axes.
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    /// Moves the object at once. Unless the body is kinematic, it stops at the first solid thing in its way.
    void MovePosition(Vec3 position);

    /// Stops the body until something disturbs it. A body that has come to rest falls asleep by itself.
    void Sleep();
    bool IsSleeping() const { return asleep; }

    void OnEnable() override;
    /// A body that is switched off loses its speed, so a pooled object comes back at rest.
    void OnDisable() override;

private:
    friend struct Reflection<RigidBody>;
    friend class physics::Dynamics;

    void Wake();
    void Halt();

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    FrozenAxes freezePosition;
    FrozenAxes freezeRotation;
    std::optional<Vec3> centerOfMass;

    Vec3 velocity;
    Vec3 angularVelocity;
    /// Waits for the next step, which knows the body's inertia.
    Vec3 angularImpulse;
    bool asleep = false;
    /// Something has acted on it since the last step.
    bool disturbed = true;
};

} // namespace engine
