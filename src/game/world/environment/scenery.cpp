/*
 * Small components that dress a map and work independently of each other. Some prepare their
 * object once at the start, and others follow the main camera on each frame. What a component
 * creates for itself, a material copy or a mesh, it also destroys when it goes.
 */
#include "game/world/environment/scenery.h"

#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/render/decal.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/utility.h"

namespace {

// The case does not matter and the text may stand anywhere in the name: "Oak_Leaves" matches,
// "Leaf" does not.
bool IsFoliage(const Material& material) {
    return ContainsText(Utility::ToLower(material.Name()), "leave");
}

} // namespace

void TransparentOnEvent::OnStart() {
    r = GetComponentInChildren<Renderer>();
    const List<Ref<Material>> materials = r->SharedMaterials();
    for (int slot = 0; slot < materials.Count(); ++slot) {
        if (!IsFoliage(*materials[slot])) continue;
        leavesMatIndex = slot;
        sharedMat = materials[slot];
        // The see-through settings go into a copy, so other renderers that share the material keep
        // their look. Only the first matching slot is handled.
        tempMatieral = Instantiate(sharedMat);
        tempMatieral->SetFloat("_HideSides", 1);
        tempMatieral->SetFloat("_HidePower", 0.5f);
        tempMatieral->SetKeyword("_HIDESIDES_ON", true);
        return;
    }
}

void TransparentOnEvent::OnDestroy() {
    Destroy(tempMatieral);
}

void TransparentOnEvent::Hide() {
    // Without foliage there is no copy, and the call does nothing.
    if (tempMatieral) r->SetSharedMaterial(tempMatieral, leavesMatIndex);
}

void TransparentOnEvent::Show() {
    if (sharedMat) r->SetSharedMaterial(sharedMat, leavesMatIndex);
}

void DecalLod::OnFrame() {
    // Looked up again for as long as there is no main camera. Until one is found, the decal keeps
    // its state.
    if (!mainCamera) mainCamera = Camera::Main();
    if (!decal) decal = GetComponent<Decal>();
    if (mainCamera) decal->SetEnabled(Distance(Position(), mainCamera->Position()) < ShowDistance);
}

void CandidateFilter::OnStart() {
    decal = GetComponent<Decal>();
    decal->onCandidates.Add(this, &CandidateFilter::KeepReceiverOnly);
}

void CandidateFilter::KeepReceiverOnly(List<Ref<Collider>>& candidates) {
    std::erase_if(candidates, [this](const Ref<Collider>& candidate) {
        // The object itself must match, so a collider on a child of the receiver is dropped too.
        return Ref<SceneObject>(&candidate->Node()) != ExclusiveReceiver;
    });
}

void CircleMeshCreator::OnStart() {
    List<Vec3> vertices;
    // One pair of vertices more than there are segments: 60 segments need 61 pairs. On a full
    // circle the last pair lies on the first.
    for (int k = 0; k <= Segments; ++k) {
        // The angle runs down from angleDegree to 0, with the defaults in steps of 6 degrees: 360,
        // 354 and so on.
        const float degrees =
            angleDegree - static_cast<float>(k) * angleDegree / static_cast<float>(Segments);
        const Vec3 outward{std::cos(degrees * DegToRad), 0, std::sin(degrees * DegToRad)};
        vertices.push_back(outward * Radius);
        vertices.push_back(outward * innerRadius);
    }

    List<int> triangles;
    for (int c = 0; c < 2 * Segments; c += 2) {
        // Even indices lie on the outer edge and odd ones on the inner. The first segment gives 0,
        // 3, 1 and 2, 3, 0, which both wind the same way, so the ring faces one side.
        triangles.insert(triangles.end(), {c, c + 3, c + 1, c + 2, c + 3, c});
    }

    List<Vec2> uvs;
    // Maps the square around the outer circle to 0..1. With a radius of 6, x = -6 gives 0, x = 3
    // gives 0.75 and x = 6 gives 1.
    for (const Vec3& vertex : vertices) uvs.push_back(Vec2(vertex.x, vertex.z) / Radius * 0.5f + 0.5f);

    madeMesh = Mesh::Create(std::move(vertices), std::move(triangles), std::move(uvs));
    meshFilter = GetComponent<MeshRenderer>();
    meshFilter->SetMesh(madeMesh);
}

void CircleMeshCreator::OnDestroy() {
    Destroy(madeMesh);
}

void FaceToCamera::OnFrame() {
    if (const Ref<Camera> camera = Camera::Main()) Node().LookAt(camera->Position());
}

REFLECT(TransparentOnEvent, Component) {
    METHODS(Hide, Show);
}

REFLECT(DecalLod, Component) {
    FIELDS(ShowDistance);
}

REFLECT(CandidateFilter, Component) {
    FIELDS(ExclusiveReceiver);
}

REFLECT(CircleMeshCreator, Component) {
    FIELDS(Radius, innerRadius, angleDegree, Segments);
}

REFLECT(FaceToCamera, Component) {}
