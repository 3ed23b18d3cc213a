#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {
namespace {

constexpr int Meridians = 12;
constexpr int RingsPerCap = 3;

std::array<Vec3, 3> AxesOf(Quat rotation) {
    return {rotation * Axis::Right, rotation * Axis::Up, rotation * Axis::Forward};
}

void AddQuad(std::vector<Vec3>& corners, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    if (a != b && b != c) corners.insert(corners.end(), {a, b, c});
    if (c != d && d != a) corners.insert(corners.end(), {a, c, d});
}

void AddBox(std::vector<Vec3>& corners, const ColliderShape& box) {
    const auto half = [&](int axis) { return box.axes[axis % 3] * box.halfExtents[axis % 3]; };
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.f, 1.f}) {
            const Vec3 middle = box.center + half(axis) * side;
            const Vec3 u = half(axis + 1) * side;
            const Vec3 v = half(axis + 2);
            AddQuad(corners, middle - u - v, middle + u - v, middle + u + v, middle - u + v);
        }
    }
}

/// Rings count from the top pole. Each cap has an equator of its own, and the cylinder lies between the two.
Vec3 OnRoundSurface(const ColliderShape& shape, int ring, int meridian) {
    const bool upper = ring <= RingsPerCap;
    const float fromPole =
        static_cast<float>(upper ? ring : 2 * RingsPerCap + 1 - ring) * Pi / 2 / RingsPerCap;
    const float around = static_cast<float>(meridian % Meridians) * 2 * Pi / Meridians;
    const float width = shape.radius * std::sin(fromPole);
    const float height = shape.halfExtents.y + shape.radius * std::cos(fromPole);
    return shape.center +
           shape.ToWorld({width * std::sin(around), upper ? height : -height, width * std::cos(around)});
}

void AddRound(std::vector<Vec3>& corners, const ColliderShape& shape) {
    for (int ring = 0; ring <= 2 * RingsPerCap; ++ring) {
        if (ring == RingsPerCap && shape.halfExtents.y == 0) continue;
        for (int meridian = 0; meridian < Meridians; ++meridian) {
            AddQuad(corners, OnRoundSurface(shape, ring, meridian), OnRoundSurface(shape, ring + 1, meridian),
                    OnRoundSurface(shape, ring + 1, meridian + 1), OnRoundSurface(shape, ring, meridian + 1));
        }
    }
}

/// From the nearest point of the core to `point`; exactly zero within the core.
Vec3 OffsetFromCore(const ColliderShape& shape, Vec3 point) {
    const Vec3 local = shape.ToLocal(point - shape.center);
    return shape.ToWorld(local - glm::clamp(local, -shape.halfExtents, shape.halfExtents));
}

} // namespace

ColliderShape ColliderShape::Box(Vec3 center, Vec3 halfExtents, Quat rotation) {
    return {
        .kind = Kind::Box, .center = center, .axes = AxesOf(rotation), .halfExtents = glm::abs(halfExtents)};
}

ColliderShape ColliderShape::Sphere(Vec3 center, float radius) {
    return {.kind = Kind::Sphere, .center = center, .radius = std::abs(radius)};
}

ColliderShape ColliderShape::Capsule(Vec3 center, float radius, float height, Quat rotation) {
    return {.kind = Kind::Capsule,
            .center = center,
            .axes = AxesOf(rotation),
            .halfExtents = {0, std::max(height / 2 - std::abs(radius), 0.f), 0},
            .radius = std::abs(radius)};
}

Bounds ColliderShape::WorldBounds() const {
    const Vec3 reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                       glm::abs(axes[2]) * halfExtents.z + radius;
    return {center - reach, center + reach};
}

Vec3 ColliderShape::ClosestPoint(Vec3 point) const {
    const Vec3 offset = OffsetFromCore(*this, point);
    const float distance = Magnitude(offset);
    return distance <= radius ? point : point - offset + offset * (radius / distance);
}

bool ColliderShape::Contains(Vec3 point) const {
    return SqrMagnitude(OffsetFromCore(*this, point)) <= radius * radius;
}

std::vector<Vec3> ColliderShape::Triangles() const {
    std::vector<Vec3> corners;
    (kind == Kind::Box ? AddBox : AddRound)(corners, *this);
    return corners;
}

} // namespace engine
