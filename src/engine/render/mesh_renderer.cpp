/*
 * Hands a model to the batch as solids and measures it so that unseen ones can be skipped. Draw
 * asks MayShow first, which measures the model once in local space and then only poses those
 * bounds. ForEachPart decides which parts count, ForEachPose gives each its pose and perhaps a
 * mirrored one, and CarrierOf names the object in whose space that pose lies. The skin variant
 * takes bones as carriers and goes without the bounds test.
 */
#include "engine/render/mesh_renderer.h"

#include <glm/common.hpp>

#include "engine/content/reflect.h"
#include "engine/render/geometry.h"
#include "engine/render/world_batch.h"

namespace engine {

namespace {

/// Calls `visit` with the pose of the part in its carrier's space, and with that of its mirror image.
template <class Visit>
void ForEachPose(const MeshPart& part, Visit visit) {
    Mat4 pose = Compose(part.at, part.turn, part.size);
    visit(pose);
    if (!part.mirror) return;
    // Negating x in all four columns, the translation included, reflects the finished pose in the
    // carrier's plane x = 0: a part at x = 0.3 gets its twin at x = -0.3.
    for (int column = 0; column < 4; ++column) pose[column].x = -pose[column].x;
    visit(pose);
}

// Depth first and with `top` itself included, so of several objects with one name the first on
// that path wins.
Ref<SceneObject> FindBone(const Ref<SceneObject>& top, const std::string& name) {
    if (top->Name() == name) return top;
    for (const Ref<SceneObject>& child : top->Children()) {
        if (const Ref<SceneObject> found = FindBone(child, name)) return found;
    }
    return {};
}

} // namespace

void MeshRenderer::SetMesh(Ref<Mesh> replacement) {
    mesh = replacement;
    // The bounds were those of the old model. MayShow measures again when it finds none.
    localBounds.reset();
}

template <class Visit>
void MeshRenderer::ForEachPart(Visit visit) const {
    if (!mesh && shape != Primitive::None) visit(*this);
    for (const MeshPart& part : mesh ? mesh->parts : parts) visit(part);
    if (!mesh || !mesh->over) return;
    for (const MeshPart& part : mesh->over->parts) visit(part);
}

Bounds MeshRenderer::MeasureModel() const {
    if (const Geometry* made = mesh ? mesh->MadeGeometry() : nullptr) return {-made->reach, made->reach};

    // Stays empty until the first part, since starting from zero bounds would draw the origin into
    // every model.
    std::optional<Bounds> all;
    ForEachPart([&](const MeshPart& part) {
        ForEachPose(part, [&](const Mat4& pose) {
            const Bounds one = PosedBounds({-part.UnitGeometry().reach, part.UnitGeometry().reach}, pose);
            all = all ? Bounds{glm::min(all->min, one.min), glm::max(all->max, one.max)} : one;
        });
    });
    return all.value_or(Bounds());
}

bool MeshRenderer::MayShow(const WorldBatch& batch) {
    if (!localBounds) localBounds = MeasureModel();
    const Bounds bounds = PosedBounds(*localBounds, Node().LocalToWorld());
    // A caster outside the view can still throw its shadow into it.
    return batch.Sees(bounds) || (castShadows && batch.IsShadedBy(bounds));
}

void MeshRenderer::Draw(WorldBatch& batch) {
    if (!MayShow(batch)) return;

    if (const Geometry* made = mesh ? mesh->MadeGeometry() : nullptr) {
        batch.AddSolid(*made, Node().LocalToWorld(), MaterialIn(0), {color, glow, castShadows});
    }
    ForEachPart([&](const MeshPart& part) {
        const SceneObject& carrier = CarrierOf(part);
        if (!carrier.ActiveInHierarchy()) return;
        ForEachPose(part, [&](const Mat4& pose) {
            batch.AddSolid(part.UnitGeometry(), carrier.LocalToWorld() * pose, MaterialIn(part.slot),
                           {part.color, part.glow, castShadows});
        });
    });
}

const SceneObject& SkinRenderer::CarrierOf(const MeshPart& part) {
    if (part.bone.empty()) return Node();
    // A name that is not found leaves an empty entry, so the search runs again at the next call,
    // and until it succeeds the part rides on the renderer's own object.
    Ref<SceneObject>& found = bones[part.bone];
    if (!found) found = FindBone(rootBone ? rootBone : Ref<SceneObject>(Node()), part.bone);
    return found ? *found : Node();
}

} // namespace engine

REFLECT(engine::MeshRenderer, engine::Renderer) {
    FIELDS(shape, color, size, at, turn, mirror, sides, taper, hole, arc, seed, faceted, glow, slot);
    FIELDS(parts, mesh, castShadows);
}

REFLECT(engine::SkinRenderer, engine::MeshRenderer) {
    FIELDS(rootBone);
}
