/*
 * Supplies the triangles of meshes: those of a primitive part are fetched on first use and kept,
 * and those made by code are built at once in Mesh::Create, with normals worked out from the
 * triangles.
 */
#include "engine/render/mesh.h"

#include "engine/content/reflect.h"
#include "engine/render/geometry.h"

namespace engine {

namespace {

Geometry SmoothGeometry(const List<Vec3>& positions, const List<int>& triangles, const List<Vec2>& uvs) {
    Geometry geometry;
    for (int i = 0; i < positions.Count(); ++i) {
        // If `uvs` is not empty, it needs an entry for each position.
        geometry.vertices.push_back({positions[i], {}, uvs.empty() ? Vec2() : uvs[i]});
    }
    for (int i = 0; i < triangles.Count(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const Vec3 normal = FaceNormal(positions[a], positions[b], positions[c]);
        for (const int corner : {a, b, c}) {
            // FaceNormal's length grows with the area, so larger triangles weigh more: legs of 2
            // and 2 add a normal of length 4, legs of 1 and 1 one of length 1. The sums are not
            // normalised here. A hard edge needs its positions repeated, as a shared one is
            // smoothed.
            geometry.vertices[corner].normal += normal;
            geometry.indices.push_back(corner);
        }
    }
    geometry.MeasureReach();
    return geometry;
}

} // namespace

const Geometry& MeshPart::UnitGeometry() const {
    if (!unitGeometry) unitGeometry = PrimitiveGeometry(*this);
    return *unitGeometry;
}

Ref<Mesh> Mesh::Create(List<Vec3> vertices, List<int> triangles, List<Vec2> uvs) {
    // Comes before the lists are moved from, and before the asset exists, so a throw here leaves
    // no half-made mesh.
    auto geometry = std::make_shared<Geometry>(SmoothGeometry(vertices, triangles, uvs));
    const Ref<Mesh> mesh = CreateAsset<Mesh>();
    mesh->madeGeometry = std::move(geometry);
    mesh->vertices = std::move(vertices);
    mesh->triangles = std::move(triangles);
    mesh->uvs = std::move(uvs);
    return mesh;
}

} // namespace engine

REFLECT_ENUM(engine::Primitive, None, Box, RoundBox, Sphere, Dome, Capsule, Cylinder, Cone, Pyramid, Wedge,
             Roof, Gem, Rock, Torus, Disc, Ring, Plane, Quad);

REFLECT(engine::MeshPart) {
    FIELDS(shape, color, size, at, turn, mirror, sides, taper, hole, arc, seed, faceted, glow, slot, bone);
}

REFLECT(engine::Mesh, engine::DataAsset) {
    FIELDS(parts, over);
}
