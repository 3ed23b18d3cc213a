/*
 * Steers a walking unit and reports its true speed to the animator. Wanted movement comes in
 * through Move, while falling is added separately each frame; both go through the character
 * controller. After animation, the distance covered since the last frame becomes the real
 * velocity, so a unit held up by a wall does not play a full run.
 */
#include "game/units/role_base.h"

#include "engine/animation/animator.h"
#include "engine/content/reflect.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "game/core/world_space.h"
#include "game/rpg/attribute.h"
#include "game/world/paths/pathfinding_system.h"

namespace {

/// A shorter direction does not turn the unit.
constexpr float TurnThreshold = 0.2f;
/// How briskly the facing and the velocity follow the wanted direction, per second.
constexpr float SteeringRate = 7;
constexpr float SlideForce1 = 5;
constexpr float SlideForce2 = 2;

constexpr float VelocityDampTime = 0.2f;
constexpr float PaceDampTime = 0.25f;
constexpr float FastestPace = 5;

} // namespace

void RoleBase::OnCreate() {
    roleAttributes = MakeShared<RoleAttributes>(Node());
    // Without this the first measured velocity would be a leap from the origin.
    lastPosition = Position();
    CC = GetComponent<CharacterController>();
    animator = GetComponent<Animator>();
}

void RoleBase::OnDestroy() {
    PathfindingSystem::Die(Node().InstanceId());
}

void RoleBase::Move(Vec3 moveDir_unNormalized, float speed, bool rotate, bool lerp) {
    const float length = Magnitude(moveDir_unNormalized);
    if (rotate && length > TurnThreshold) TurnToward(Flat(moveDir_unNormalized));

    // At speed 6, a direction of length 0.5 asks for 3 and one of length 4 still asks for 6.
    const Vec3 wanted = Flat(Normalize(moveDir_unNormalized) * Clamp01(length) * speed);
    inputMovePerSecond = lerp ? Lerp(inputMovePerSecond, wanted, Time::Delta() * SteeringRate) : wanted;

    if (!CC) return;
    // Slide changes the stored velocity itself, so the next smoothed Move starts from the slid
    // value. OnFrame slides a local copy instead.
    if (slide && useGravity) Slide(inputMovePerSecond);
    CC->Move(inputMovePerSecond * Time::Delta());
}

// On real time, so that units still turn briskly in slow motion.
void RoleBase::TurnToward(Vec3 direction) {
    // A direction straight up passes the length check in Move but has nothing left once flattened,
    // and no facing can be made from it.
    if (Approximately(direction, Vec3{})) return;
    const Quat turned = Lerp(Rotation(), LookRotation(direction), Time::RealDelta() * SteeringRate);
    Node().SetRotation(Euler(0, EulerAngles(turned).y, 0));
}

void RoleBase::Slide(Vec3& velocity) {
    Utility::Slide(Name(), Position(), Node(), velocity, CC, false, SlideForce1, SlideForce2);
}

void RoleBase::Transport(Vec3 pos) {
    // The controller is off while the position is written, so the jump is not a collision-bound
    // move.
    if (CC) CC->SetEnabled(false);
    Node().SetPosition(pos);
    if (CC) CC->SetEnabled(true);
}

// Units fall at a constant speed.
void RoleBase::OnFrame() {
    if (!CC || !CC->Enabled() || !useGravity) return;
    Vec3 fall = Physics::Gravity;
    if (slide) Slide(fall);
    CC->Move(fall * Time::Delta());
}

void RoleBase::OnAfterAnimation() {
    const Vec3 position = Position();
    // With time stopped there is nothing to divide by, so the last velocity stands.
    if (Time::Delta() > 0) realVelocityPerSecond = (position - lastPosition) / Time::Delta();
    lastPosition = position;
    UpdateLocomotion(true);
}

void RoleBase::UpdateLocomotion(bool lerp) {
    if (!animator) return;
    const Vec3 local = Node().InverseTransformDirection(realVelocityPerSecond);
    if (lerp) {
        animator->SetFloat("v", local.z, VelocityDampTime, Time::Delta());
        animator->SetFloat("h", local.x, VelocityDampTime, Time::Delta());
    } else {
        animator->SetFloat("v", local.z);
        animator->SetFloat("h", local.x);
    }
    // At the default 5.8, moving at 11.6 plays at 2. The floor of 1 keeps the animation running at
    // its own pace when the unit stands still.
    const float pace = Clamp(Magnitude(realVelocityPerSecond) / AnimationMoveSpeed, 1, FastestPace);
    animator->SetFloat("locomotionSpeed", pace, PaceDampTime, Time::Delta());
}

int RoleBase::currentHealth() const {
    return ToInt(Total(AttributeType::CurrentHp));
}

void RoleBase::SetCurrentHealth(int value) {
    const Shared<Attribute> health = roleAttributes->Item(AttributeType::CurrentHp);
    health->SetAddFix(0);
    health->SetAddPrecent(0);
    health->SetBase(static_cast<float>(value));
}

bool RoleBase::Has(AttributeType type) const {
    return roleAttributes->ContainsKey(type);
}

float RoleBase::Total(AttributeType type) const {
    return Has(type) ? roleAttributes->Item(type)->Total() : 0;
}

REFLECT(RoleBase, Component) {
    FIELDS(slide, useGravity, AnimationMoveSpeed);
}
