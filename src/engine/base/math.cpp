/*
 * Provides smoothing, vector and rotation helpers on top of glm. Angles are passed and returned in
 * degrees and become radians only inside. Most rotations are built from AngleAxis, FromToRotation
 * or a matrix of axes. Functions that take a direction test for a zero vector where a turn could
 * not be defined.
 */
#include "engine/base/math.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// Solves a critically damped spring exactly for the step, so with a fixed target the frame length
// hardly matters. From rest at offset 10, with omega * deltaTime = 1, the next offset is (10 + 10)
// * 0.368 = 7.36. The caller must keep the velocity between calls.
template <class T>
T Damp(T current, T target, T& velocity, float smoothTime, float deltaTime) {
    const float omega = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-omega * deltaTime);
    const T offset = current - target;
    const T drift = (velocity + offset * omega) * deltaTime;
    const T nextOffset = (offset + drift) * decay;
    // A negative product means that the offset changed sides, so the value lands on the target and
    // stops.
    const bool overshoots = glm::dot(offset, nextOffset) < 0;
    velocity = overshoots ? T{} : (velocity - drift * omega) * decay;
    return overshoots ? target : target + nextOffset;
}

// Close to vertical, the cross product with up would shrink towards zero, so forward takes its
// place.
Vec3 AnyPerpendicular(Vec3 unit) {
    return Normalize(Cross(std::abs(unit.y) < 0.9f ? Axis::Up : Axis::Forward, unit));
}

} // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, deltaTime);
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vec3 Project(Vec3 v, Vec3 onto) {
    const Vec3 unit = Normalize(onto);
    return unit * Dot(v, unit);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    return v - Project(v, normal);
}

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    const Vec3 direction = Normalize(from);
    if (direction == Vec3{} || Normalize(to) == Vec3{}) return Lerp(from, to, t);
    // Direction and length are blended apart: halfway between lengths 2 and 4 the result has
    // length 3.
    return Slerp(Quat{}, FromToRotation(from, to), t) * direction * Lerp(Magnitude(from), Magnitude(to), t);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, deltaTime);
}

Quat Euler(float pitch, float yaw, float roll) {
    // The rightmost factor acts first: roll, then pitch, then yaw.
    return AngleAxis(yaw, Axis::Up) * AngleAxis(pitch, Axis::Right) * AngleAxis(roll, Axis::Forward);
}

Quat Euler(Vec3 angles) {
    return Euler(angles.x, angles.y, angles.z);
}

Vec3 EulerAngles(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 right = axes[0];
    const Vec3 forward = axes[2];
    // Never negative, which keeps the pitch between -90 and 90 before it is wrapped.
    const float level = std::hypot(forward.x, forward.z);
    Vec3 angles{std::atan2(-forward.y, level), 0, 0};
    if (level > 1e-4f) {
        angles.y = std::atan2(forward.x, forward.z);
        angles.z = std::atan2(right.y, axes[1].y);
    } else {
        // Looking straight up or down, yaw and roll are one turn.
        angles.y = std::atan2(-right.z, right.x);
    }
    const auto degrees = [](float radians) {
        // Noise just below zero would otherwise wrap to nearly 360.
        return std::abs(radians) < 1e-6f ? 0 : Repeat(radians * RadToDeg, 360);
    };
    return {degrees(angles.x), degrees(angles.y), degrees(angles.z)};
}

Quat AngleAxis(float angle, Vec3 axis) {
    const Vec3 unit = Normalize(axis);
    return unit == Vec3{} ? Quat{} : glm::angleAxis(angle * DegToRad, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalize(forward);
    if (z == Vec3{}) return {};
    const Vec3 x = Normalize(Cross(up, z));
    // Forward runs along up, so there is no sideways axis to build on.
    if (x == Vec3{}) return FromToRotation(Axis::Forward, z);
    // The second cross product makes a true up axis, since the given one need not be at right
    // angles to forward.
    return glm::quat_cast(glm::mat3(x, Cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalize(from);
    const Vec3 b = Normalize(to);
    const float cosine = Dot(a, b);
    // For opposite vectors the formula below nears a zero quaternion, so a half turn about a
    // perpendicular axis is used.
    if (cosine < -0.999999f) return AngleAxis(180, Cross(a, AnyPerpendicular(a)));
    // Normalizing halves the angle without trigonometry: at 90 degrees, w is 1 / sqrt(2), the
    // cosine of 45.
    return Normalize(Quat(1 + cosine, Cross(a, b)));
}

Quat Inverse(Quat rotation) {
    // The conjugate is the inverse only for a unit quaternion.
    return glm::conjugate(rotation);
}

Quat Normalize(Quat rotation) {
    return glm::normalize(rotation);
}

float Angle(Quat a, Quat b) {
    const Quat turn = Inverse(a) * b;
    // A quaternion and its negative are the same rotation, so abs picks the shorter turn, at most
    // 180 degrees.
    return 2 * std::atan2(Magnitude(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * RadToDeg;
}

Quat Lerp(Quat from, Quat to, float t) {
    const float k = Clamp01(t);
    // Flips the target when the two lie on opposite sides, so the blend takes the shorter way.
    return Normalize(from * (1 - k) + to * (k * Sign(glm::dot(from, to))));
}

Quat Slerp(Quat from, Quat to, float t) {
    return Normalize(glm::slerp(from, to, Clamp01(t)));
}

Quat RotateTowards(Quat from, Quat to, float maxAngle) {
    const float angle = Angle(from, to);
    // A target within reach is returned as it is. With 90 degrees to go and a limit of 30, t is a
    // third.
    return angle <= maxAngle || angle == 0 ? to : Slerp(from, to, maxAngle / angle);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Scales each rotated axis, so scale acts along the object's own axes, before rotation and
    // translation.
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0),
            Vec4(position, 1)};
}

} // namespace engine
