#pragma once

// Space is left-handed: +X right, +Y up, +Z forward. Angles are degrees.

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>

#include "engine/base/numbers.h"

namespace engine {

// The build defines GLM_FORCE_CTOR_INIT: vectors start at zero, rotations and matrices at identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Left{-1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Down{0, -1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Back{0, 0, -1};
} // namespace Axis

template <class V>
concept Vector = std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>;

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <Vector V>
float SqrMagnitude(V v) {
    return Dot(v, v);
}

template <Vector V>
float Magnitude(V v) {
    return std::sqrt(Dot(v, v));
}

template <Vector V>
float Distance(V a, V b) {
    return Magnitude(a - b);
}

/// A vector too short to have a direction gives zero.
template <Vector V>
V Normalize(V v) {
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : V{};
}

/// The engine's vector equality: closer than a hundredth of a millimetre.
template <Vector V>
bool Approximately(V a, V b) {
    return SqrMagnitude(a - b) < 1e-10f;
}

template <Vector V>
V Lerp(V from, V to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

template <Vector V>
V ClampMagnitude(V v, float maxLength) {
    return SqrMagnitude(v) > maxLength * maxLength ? Normalize(v) * maxLength : v;
}

template <Vector V>
V MoveTowards(V current, V target, float maxStep) {
    const float distance = Distance(current, target);
    return distance == 0 || distance <= maxStep ? target : current + (target - current) / distance * maxStep;
}

/// The unsigned angle between two vectors; 0 when either is zero.
template <Vector V>
float Angle(V a, V b) {
    const float lengths = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    return lengths < 1e-15f ? 0 : std::acos(Clamp(Dot(a, b) / lengths, -1, 1)) * RadToDeg;
}

/// The vector without its height.
inline Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
Vec3 Project(Vec3 v, Vec3 onto);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
/// Turns and stretches `from` toward `to` evenly.
Vec3 Slerp(Vec3 from, Vec3 to, float t);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);

/// Rotates about Z, then X, then Y. A positive yaw turns +Z toward +X.
Quat Euler(float pitch, float yaw, float roll);
Quat Euler(Vec3 angles);
/// The inverse of Euler, each angle in [0, 360).
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float angle, Vec3 axis);
/// The rotation whose +Z is `forward`; the identity for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Inverse(Quat rotation);
/// The all-zero quaternion gives the identity.
Quat Normalize(Quat rotation);
float Angle(Quat a, Quat b);
/// Both take the short way round and clamp `t` to [0, 1].
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float maxAngle);

/// Scales, then rotates, then translates.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned rectangle.
struct Rect {
    Vec2 min;
    Vec2 max;

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 min;
    Vec3 max;

    Vec3 Size() const { return max - min; }
    Vec3 Center() const { return (min + max) * 0.5f; }
    bool Overlaps(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.z <= other.max.z && max.z >= other.min.z &&
               min.y <= other.max.y && max.y >= other.min.y;
    }
};

} // namespace engine
