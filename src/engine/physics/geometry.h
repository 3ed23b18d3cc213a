#pragma once

// Distances and sweeps between shapes, in closed form. Queries, contacts and characters all measure with
// these, and so agree with each other.

#include <optional>

#include "engine/physics/collider_shape.h"

namespace engine::physics {

/// How one shape lies to another.
struct Gap {
    /// Negative by the depth of an overlap.
    float distance = 0;
    /// The way out for the first shape.
    Vec3 normal;
    /// On the second shape.
    Vec3 point;
};

/// Exact, except that two boxes which are apart corner to corner may be given as closer than they are.
Gap GapBetween(const ColliderShape& a, const ColliderShape& b);
/// The same, but empty beyond `reach`, which is often quicker to tell.
std::optional<Gap> GapWithin(float reach, const ColliderShape& a, const ColliderShape& b);

/// A straight way of some length. The direction is a unit vector.
struct Course {
    Vec3 direction;
    float length = 0;

    static Course Along(Vec3 motion);
    Vec3 Motion() const { return direction * length; }
};

/// Where something on a course meets an obstacle.
struct Impact {
    float travelled = 0;
    Vec3 point;
    Vec3 normal;
};

/// When a sphere or capsule first comes within `clearance` of the obstacle. One that is that close already is
/// stopped only if it heads further in. A course that would intrude by less than `slack` is let through.
std::optional<Impact> Sweep(ColliderShape mover, Course course, const ColliderShape& obstacle,
                            float clearance = 0, float slack = 0);

/// Misses a shape that it starts in.
std::optional<Impact> CastRay(Vec3 origin, Course course, const ColliderShape& obstacle);

inline Bounds Grown(const Bounds& bounds, float margin) {
    return {bounds.min - margin, bounds.max + margin};
}

/// All the space that the bounds pass through.
inline Bounds Swept(Bounds bounds, Vec3 motion) {
    for (int axis = 0; axis < 3; ++axis) (motion[axis] < 0 ? bounds.min : bounds.max)[axis] += motion[axis];
    return bounds;
}

inline bool Encloses(const Bounds& outer, const Bounds& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           outer.max.x >= inner.max.x && outer.max.y >= inner.max.y && outer.max.z >= inner.max.z;
}

} // namespace engine::physics
