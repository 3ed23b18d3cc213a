/*
 * Holds the motion state of a body and the calls by which the game changes it. Forces become
 * changes of velocity at once, whereas most torques gather in `angularImpulse`. Changes that take
 * effect go through Wake, and Halt clears all motion. Enabling and disabling enters the body in
 * Dynamics and takes it out.
 */
#include "engine/physics/rigid_body.h"

#include "engine/base/time.h"
#include "engine/content/reflect.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/dynamics.h"

namespace engine {
namespace {

// Only Force is spread over time. At a physics step of 0.02 s, a force of 10 is an impulse of 0.2,
// which AddForce turns into a velocity change of 0.1 for a mass of 2.
Vec3 ImpulseOf(Vec3 amount, ForceMode mode) {
    return mode == ForceMode::Force ? amount * Time::PhysicsDelta : amount;
}

} // namespace

void RigidBody::SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (kinematic) Halt();
    Wake();
}

void RigidBody::SetUseGravity(bool use) {
    useGravity = use;
    Wake();
}

void RigidBody::Freeze(FrozenAxes position, FrozenAxes rotation) {
    freezePosition = position;
    freezeRotation = rotation;
    Wake();
}

void RigidBody::SetVelocity(Vec3 value) {
    // Testing the squared length catches NaN and infinity in any component with one check, and
    // also values too large to square. A refused value does not wake the body.
    if (isKinematic || !std::isfinite(SqrMagnitude(value))) return;
    velocity = value;
    Wake();
}

void RigidBody::SetAngularVelocity(Vec3 value) {
    if (isKinematic || !std::isfinite(SqrMagnitude(value))) return;
    angularVelocity = value;
    Wake();
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    SetVelocity(velocity + (mode == ForceMode::VelocityChange ? force : ImpulseOf(force, mode) / mass));
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (mode == ForceMode::VelocityChange) return SetAngularVelocity(angularVelocity + torque);
    if (isKinematic) return;
    // Gathered undivided, unlike a force, which AddForce divides by the mass right away.
    angularImpulse += ImpulseOf(torque, mode);
    Wake();
}

void RigidBody::AddRelativeForce(Vec3 force, ForceMode mode) {
    AddForce(Node().TransformDirection(force), mode);
}

void RigidBody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
    AddTorque(Node().TransformDirection(torque), mode);
}

void RigidBody::MovePosition(Vec3 position) {
    const Vec3 from = Position();
    // A kinematic body goes exactly where it is told, through obstacles too.
    Node().SetPosition(isKinematic ? position
                                   : from + physics::Dynamics::Unobstructed(*this, position - from));
}

void RigidBody::Sleep() {
    Halt();
    asleep = true;
    disturbed = false;
}

void RigidBody::OnEnable() {
    physics::CollisionWorld::Get().MarkCarriersStale(Node());
    physics::Dynamics::Add(*this);
    Wake();
}

void RigidBody::OnDisable() {
    physics::Dynamics::Remove(*this);
    // Motion is dropped, so that a body enabled again starts from rest.
    Halt();
}

void RigidBody::Wake() {
    asleep = false;
    disturbed = true;
}

void RigidBody::Halt() {
    velocity = angularVelocity = angularImpulse = {};
}

} // namespace engine

REFLECT(engine::FrozenAxes) {
    FIELDS(x, y, z);
}

REFLECT(engine::RigidBody, engine::Component) {
    FIELDS(mass, drag, angularDrag, useGravity, isKinematic, freezePosition, freezeRotation);
    METHODS(SetKinematic, SetUseGravity);
    type.Check([](const Self& body, const engine::ReportMistake& report) {
        // AddForce divides by the mass.
        if (body.mass <= 0) report("mass: expected a number above 0");
    });
}
