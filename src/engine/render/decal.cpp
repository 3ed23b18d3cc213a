/*
 * Lays a picture over the colliders in a box. Draw leaves early when the batch does not see the
 * box, has Project rebuild the patch when the box's matrix has changed, and hands the result over
 * as one sheet. Project asks Receivers for the colliders and cuts their triangles in the space of
 * a unit box. The patch depends on that matrix alone, so a change in the receivers does not by
 * itself remake it.
 */
#include "engine/render/decal.h"

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include "engine/content/reflect.h"
#include "engine/physics/physics.h"
#include "engine/render/geometry.h"
#include "engine/render/world_batch.h"

namespace engine {

namespace {

/// Metres above the surface, so that the two do not flicker through each other.
constexpr float Lift = 0.02f;
/// The cosine of the steepest slope that takes the picture.
constexpr float LeastFacing = 0.2f;

/// What lies of a convex polygon on the inner side of one face of the unit box.
std::vector<Vec3> CutAt(const std::vector<Vec3>& polygon, Vec3 outward) {
    std::vector<Vec3> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec3 from = polygon[i];
        const Vec3 to = polygon[(i + 1) % polygon.size()];
        const float fromBeyond = Dot(from, outward) - 0.5f;
        const float toBeyond = Dot(to, outward) - 0.5f;
        if (fromBeyond <= 0) kept.push_back(from);
        // A corner right on the face makes the product 0 and is not added twice. With distances
        // -0.3 and 0.1 the cut lies at -0.3 / -0.4, or 0.75 of the way.
        if (fromBeyond * toBeyond < 0) kept.push_back(Lerp(from, to, fromBeyond / (fromBeyond - toBeyond)));
    }
    return kept;
}

} // namespace

List<Ref<Collider>> Decal::Receivers() {
    // OverlapBox is given half the box's size, made positive because a mirrored object has a
    // negative scale.
    List<Ref<Collider>> candidates =
        Physics::OverlapBox(Position(), glm::abs(size * Node().WorldScale()) / 2.f, Rotation(),
                            LayerMask::Everything(), Triggers::Ignore);
    std::erase_if(candidates,
                  [](const Ref<Collider>& collider) { return static_cast<bool>(collider->Carrier()); });
    onCandidates.Raise(candidates);
    return candidates;
}

void Decal::Project(const Mat4& boxToWorld) {
    // Noted before the early return, so that a flat box is not tried again on each draw.
    projectedFrom = boxToWorld;
    patch.clear();
    // A box with no volume has no inverse, and its patch stays empty.
    if (glm::determinant(boxToWorld) == 0) return;

    const Mat4 worldToBox = glm::inverse(boxToWorld);
    for (const Ref<Collider>& receiver : Receivers()) {
        const std::vector<Vec3> surface = receiver->WorldShape().Triangles();
        for (auto corner = surface.begin(); corner != surface.end(); corner += 3) {
            // Faces turned away from the object's Up have a negative cosine and drop out here too.
            if (Dot(Normalize(FaceNormal(corner[0], corner[1], corner[2])), Node().Up()) < LeastFacing)
                continue;

            std::vector<Vec3> polygon(corner, corner + 3);
            for (Vec3& point : polygon) point = worldToBox * Vec4(point, 1);
            for (const Vec3 outward :
                 {Axis::Left, Axis::Right, Axis::Down, Axis::Up, Axis::Back, Axis::Forward}) {
                polygon = CutAt(polygon, outward);
            }
            // The cuts keep the polygon convex, so a fan from its first corner covers it: five
            // corners give three triangles, and fewer than three give none.
            for (std::size_t i = 2; i < polygon.size(); ++i) {
                patch.insert(patch.end(), {polygon[0], polygon[i - 1], polygon[i]});
            }
        }
    }
}

void Decal::Draw(WorldBatch& batch) {
    // The size is part of the matrix, so changing it also remakes the patch.
    const Mat4 boxToWorld = Node().LocalToWorld() * Compose({}, {}, size);
    if (!batch.Sees(PosedBounds({Vec3(-0.5f), Vec3(0.5f)}, boxToWorld))) return;
    if (projectedFrom != boxToWorld) Project(boxToWorld);

    std::vector<WorldBatch::SheetVertex> corners;
    std::vector<std::uint32_t> triangles;
    for (const Vec3 point : patch) {
        triangles.push_back(static_cast<std::uint32_t>(corners.size()));
        // The lift is added in world space, where the box's scale cannot stretch it. X and Z run
        // from -0.5 to 0.5 in the unit box, which the added half turns into image coordinates from
        // 0 to 1.
        corners.push_back(
            {Vec3(boxToWorld * Vec4(point, 1)) + Node().Up() * Lift, Vec2(point.x, point.z) + 0.5f, color});
    }
    batch.AddSheet(
        corners, triangles,
        {.material = SharedMaterial(), .image = WorldImage::SpriteOrDot(sprite), .litAsGround = true});
}

} // namespace engine

REFLECT(engine::Decal, engine::Renderer) {
    FIELDS(sprite, color, size);
}
