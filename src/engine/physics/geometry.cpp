/*
 * Measures the gap between two shapes and builds casts on that measure. GapBetween picks a routine
 * by whether each shape is a box; any other shape counts as a core line along its `axes[1]`,
 * thickened by a radius. Sweep asks GapBetween again after each advance, while CastRay clips a ray
 * against a box directly and hands other shapes to Sweep. The order of arguments matters
 * throughout, since the normal leads the first shape out and the point lies on the second. No
 * state is kept between calls.
 */
#include "engine/physics/geometry.h"

#include <algorithm>
#include <glm/common.hpp>
#include <limits>

namespace engine::physics {
namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
/// A length below this gives no direction.
constexpr float Tiny = 1e-5f;
constexpr float SweepPrecision = 1e-4f;
constexpr int MaxSweepRounds = 24;

bool IsBox(const ColliderShape& shape) {
    return shape.kind == ColliderShape::Kind::Box;
}

// Finds the nearest points of the two core lines, then takes both radii off their distance. A
// shape whose `halfExtents.y` is 0 has a single point as its core, and the same formulas hold.
Gap GapBetweenRounds(const ColliderShape& a, const ColliderShape& b) {
    const Vec3 lineA = a.axes[1];
    const Vec3 lineB = b.axes[1];
    const auto withinA = [&](float along) { return Clamp(along, -a.halfExtents.y, a.halfExtents.y); };
    const auto withinB = [&](float along) { return Clamp(along, -b.halfExtents.y, b.halfExtents.y); };

    const Vec3 offset = b.center - a.center;
    const float cosine = Dot(lineA, lineB);
    const float offsetOnA = Dot(offset, lineA);
    const float offsetOnB = Dot(offset, lineB);
    const float sineSquared = 1 - cosine * cosine;
    // Parallel lines have no single nearest pair, and the division would blow up, so half the
    // offset is taken. With half lengths of 1 and centres 1 apart along the line, this gives 0.5,
    // then `alongB` -0.5 and `alongA` 0.5: the middle of the stretch they share.
    const float crossing =
        sineSquared > Tiny ? (offsetOnA - cosine * offsetOnB) / sineSquared : offsetOnA / 2;
    const float alongB = withinB(cosine * withinA(crossing) - offsetOnB);
    // A is worked out again because clamping B may have moved the point that A should face.
    const float alongA = withinA(cosine * alongB + offsetOnA);

    const Vec3 between = lineA * alongA - lineB * alongB - offset;
    const float length = Magnitude(between);
    // When the cores touch or cross, their difference has no direction. The side axis of `b`
    // stands square to its line and serves as a way out.
    const Vec3 normal = length > Tiny ? between / length : b.axes[0];
    return {length - a.radius - b.radius, normal, b.center + lineB * alongB + normal * b.radius};
}

/// The point of the line piece `from` + t * `span`, t in [0, 1], that is nearest to a box about the origin.
/// The slope of the squared distance rises with t and bends only where the line crosses the plane of a face,
/// so between the two crossings that enclose its zero it is a straight line.
Vec3 NearestToBox(Vec3 from, Vec3 span, Vec3 half) {
    // Half the derivative of the squared distance. It is 0 wherever the point is inside the box.
    const auto slopeAt = [&](float t) {
        const Vec3 point = from + span * t;
        return Dot(point - glm::clamp(point, -half, half), span);
    };
    float low = 0, lowSlope = slopeAt(low);
    if (lowSlope >= 0) return from;
    float high = 1, highSlope = slopeAt(high);
    if (highSlope <= 0) return from + span;

    for (int axis = 0; axis < 3; ++axis) {
        // A line that runs parallel to these faces never crosses them, and would divide by zero.
        if (span[axis] == 0) continue;
        for (const float face : {-half[axis], half[axis]}) {
            const float t = (face - from[axis]) / span[axis];
            if (t <= low || t >= high) continue;
            const float slope = slopeAt(t);
            (slope < 0 ? low : high) = t;
            (slope < 0 ? lowSlope : highSlope) = slope;
        }
    }
    // `lowSlope` stays below 0 and `highSlope` never falls below it, so the divisor cannot be 0.
    // Slopes of -3 and 1 put the nearest point 0.75 of the way from `low` to `high`.
    return from + span * LerpUnclamped(low, high, lowSlope / (lowSlope - highSlope));
}

// Works in the box's own space, where clamping a point to the half extents gives the nearest point
// of the box, and turns the result back at the end.
Gap GapToBox(const ColliderShape& round, const ColliderShape& box) {
    const Vec3 half = box.halfExtents;
    const Vec3 middle = box.ToLocal(round.center - box.center);
    const Vec3 arm = box.ToLocal(round.axes[1]) * round.halfExtents.y;
    const Vec3 onCore = NearestToBox(middle - arm, arm * 2.f, half);
    Vec3 onBox = glm::clamp(onCore, -half, half);
    if (const float length = Distance(onCore, onBox); length > Tiny) {
        return {length - round.radius, box.ToWorld((onCore - onBox) / length),
                box.center + box.ToWorld(onBox)};
    }

    // The core itself is in the box, and leaves by the nearest face.
    const Vec3 depth = half + glm::abs(arm) - glm::abs(middle);
    // On a tie y wins, then x, so equal depths give the same normal each time.
    const int axis = depth.y <= std::min(depth.x, depth.z) ? 1 : depth.x <= depth.z ? 0 : 2;
    const float side = Sign(middle[axis]);
    onBox[axis] = half[axis] * side;
    return {-depth[axis] - round.radius, box.axes[axis] * side, box.center + box.ToWorld(onBox)};
}

/// By the axis that separates them best. The search ends at the first that shows them beyond `reach`.
Gap GapBetweenBoxes(const ColliderShape& a, const ColliderShape& b, float reach = Infinity) {
    const Vec3 offset = a.center - b.center;
    Gap widest{.distance = -Infinity};
    // Measures the space left between the boxes' shadows on one axis. Centres 5 apart with shadows
    // reaching 2 and 1 leave 2; a negative result is the overlap. Only a strictly wider gap
    // replaces the last, so on a tie a face's axis is kept over a pair of edges.
    const auto separates = [&](Vec3 axis) {
        const float along = Dot(offset, axis);
        const float distance = std::abs(along) - Dot(glm::abs(a.ToLocal(axis)), a.halfExtents) -
                               Dot(glm::abs(b.ToLocal(axis)), b.halfExtents);
        if (distance > widest.distance) widest = {distance, axis * Sign(along)};
        return distance > reach;
    };
    for (int face = 0; face < 3; ++face) {
        // Leaving early skips the calculation of `point`. GapWithin drops such a gap, as it lies
        // beyond `reach`, and GapBetween keeps the infinite reach, which no distance exceeds.
        if (separates(a.axes[face]) || separates(b.axes[face])) return widest;
    }
    for (const Vec3& edgeA : a.axes) {
        for (const Vec3& edgeB : b.axes) {
            const Vec3 across = Cross(edgeA, edgeB);
            // Nearly parallel edges have a cross product too short to normalize.
            if (SqrMagnitude(across) > Tiny && separates(Normalize(across))) return widest;
        }
    }
    const Vec3 guess = SqrMagnitude(a.halfExtents) < SqrMagnitude(b.halfExtents) ? a.center : b.center;
    // Going back and forth between the boxes draws the guess towards where they are nearest. The
    // last call must be to `b`, because a gap's point belongs to the second shape.
    widest.point = b.ClosestPoint(a.ClosestPoint(b.ClosestPoint(a.ClosestPoint(guess))));
    return widest;
}

// Clips the ray to the space between each pair of faces; it hits if it enters the last pair before
// it leaves the first. From x = -3 along +x, a box of half extent 1 at the origin gives `enter` 2,
// `leave` 4 and a normal along -x.
std::optional<Impact> CastRayAtBox(Vec3 origin, Course course, const ColliderShape& box) {
    const Vec3 from = box.ToLocal(origin - box.center);
    const Vec3 direction = box.ToLocal(course.direction);
    float enter = -Infinity;
    float leave = course.length;
    Vec3 normal;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            if (std::abs(from[axis]) > box.halfExtents[axis]) return {};
            continue;
        }
        const float farFace = box.halfExtents[axis] * Sign(direction[axis]);
        leave = std::min(leave, (farFace - from[axis]) / direction[axis]);
        if (const float toNearFace = (-farFace - from[axis]) / direction[axis]; toNearFace > enter) {
            enter = toNearFace;
            normal = box.axes[axis] * -Sign(direction[axis]);
        }
    }
    // A negative `enter` means that the ray starts inside the box or past it.
    if (enter < 0 || enter > leave) return {};
    return Impact{enter, origin + course.direction * enter, normal};
}

} // namespace

Gap GapBetween(const ColliderShape& a, const ColliderShape& b) {
    if (!IsBox(a)) return IsBox(b) ? GapToBox(a, b) : GapBetweenRounds(a, b);
    if (IsBox(b)) return GapBetweenBoxes(a, b);
    const Gap reversed = GapToBox(b, a);
    // Seen from the other shape, the normal flips and the point crosses the gap. For a box of half
    // extent 1 at the origin and a sphere of radius 1 at x = 4, the point moves from x = 1 by the
    // distance 2 to x = 3, on the sphere.
    return {reversed.distance, -reversed.normal, reversed.point + reversed.normal * reversed.distance};
}

std::optional<Gap> GapWithin(float reach, const ColliderShape& a, const ColliderShape& b) {
    const Gap gap = IsBox(a) && IsBox(b) ? GapBetweenBoxes(a, b, reach) : GapBetween(a, b);
    return gap.distance <= reach ? std::optional(gap) : std::nullopt;
}

Course Course::Along(Vec3 motion) {
    const float length = Magnitude(motion);
    return length > 0 ? Course{motion / length, length} : Course{};
}

// The distance between convex shapes is convex along a straight course. Newton's method therefore never
// overshoots, however thin the obstacle, and reaches a flat face in one round.
std::optional<Impact> Sweep(ColliderShape mover, Course course, const ColliderShape& obstacle,
                            float clearance, float slack) {
    const Vec3 start = mover.center;
    float travelled = 0;
    for (int round = 1;; ++round) {
        const Gap gap = GapBetween(mover, obstacle);
        const float room = std::max(gap.distance - clearance, 0.f);
        const float closing = -Dot(gap.normal, course.direction);
        // Since the gap closes no faster later on than it does now, a course that falls short at
        // this rate falls short in truth. With `room` 4, `closing` 0.5 and 10 left to go, 5 is
        // enough, but a slack of 2 would ask for 6. Testing `closing` first also keeps the
        // division below from zero.
        const bool arrives = closing > 0 && closing * (course.length - travelled) >= room + slack;
        if (!arrives) return {};

        travelled += room / closing;
        if (room <= SweepPrecision || round == MaxSweepRounds)
            return Impact{travelled, gap.point, gap.normal};
        // Placed from the start each round, so that rounding errors do not add up.
        mover.center = start + course.direction * travelled;
    }
}

std::optional<Impact> CastRay(Vec3 origin, Course course, const ColliderShape& obstacle) {
    if (IsBox(obstacle)) return CastRayAtBox(origin, course, obstacle);
    const std::optional<Impact> impact = Sweep(ColliderShape::Sphere(origin, 0), course, obstacle);
    // From inside a round shape, Sweep can report a hit at 0, which a ray must not have.
    return impact && obstacle.Contains(origin) ? std::nullopt : impact;
}

} // namespace engine::physics
