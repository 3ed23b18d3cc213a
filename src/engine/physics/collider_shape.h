#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// The space that a collider fills: all points within `radius` of a turned box, its core. A box has no
/// radius, the core of a sphere is a point, and that of a capsule a line along `axes[1]`.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    static ColliderShape Box(Vec3 center, Vec3 halfExtents, Quat rotation = {});
    static ColliderShape Sphere(Vec3 center, float radius);
    /// `height` includes both caps, and runs along the rotation's up axis.
    static ColliderShape Capsule(Vec3 center, float radius, float height, Quat rotation = {});

    /// Between world directions and those along `axes`.
    Vec3 ToLocal(Vec3 v) const { return {Dot(v, axes[0]), Dot(v, axes[1]), Dot(v, axes[2])}; }
    Vec3 ToWorld(Vec3 v) const { return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z; }

    Bounds WorldBounds() const;
    /// A point inside is its own closest point.
    Vec3 ClosestPoint(Vec3 point) const;
    bool Contains(Vec3 point) const;
    /// The surface, three corners to a triangle; Cross(b - a, c - a) points outward.
    std::vector<Vec3> Triangles() const;

    bool operator==(const ColliderShape&) const = default;

    Kind kind = Kind::Sphere;
    Vec3 center;
    std::array<Vec3, 3> axes{Axis::Right, Axis::Up, Axis::Forward};
    Vec3 halfExtents;
    float radius = 0;
};

} // namespace engine
