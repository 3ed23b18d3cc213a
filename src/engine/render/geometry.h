#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct MeshPart;

/// Triangles ready to be posed and lit.
struct Geometry {
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
    };

    std::vector<Vertex> vertices;
    /// Three for each triangle, clockwise as seen from its front.
    std::vector<std::uint32_t> indices;
    bool twoSided = false;
    /// How far the farthest vertex is from the origin along each axis.
    Vec3 reach;

    void MeasureReach();
};

/// Points out of the triangle's front, and is as long as twice its area.
inline Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c) {
    return Cross(b - a, c - a);
}

/// The part's shape in a box of 1 x 1 x 1. Parts of the same form get the same geometry.
std::shared_ptr<const Geometry> PrimitiveGeometry(const MeshPart& part);

} // namespace engine
