/*
 * Bends a bow and lets its string follow the hand that draws it. Init records the looks and the
 * string at rest, Use and Release move the control points, and OnFrame copies them to the line.
 * Use, Release and SetSkin depend on what Init records.
 */
#include "game/units/bow.h"

#include "engine/content/reflect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"

namespace {

constexpr int UpperEnd = 0;
constexpr int Middle = 1;
constexpr int LowerEnd = 2;

/// How the ends of a drawn bow give, in the bow's space.
constexpr Vec3 Bend{0, 0, -0.3f};

} // namespace

void Bow::Init() {
    line = GetComponentInChildren<LineRenderer>();
    skinnedMesh = GetComponentInChildren<SkinRenderer>();
    defaultMesh = skinnedMesh->GetMesh();
    defaulMat = skinnedMesh->SharedMaterial();
    DefaultPosistions = StringPoints();
}

List<Vec3> Bow::StringPoints() const {
    List<Vec3> points;
    for (const Ref<SceneObject>& point : ControlPoints) {
        points.push_back(Node().InverseTransformPoint(point->Position()));
    }
    return points;
}

void Bow::OnFrame() {
    // The middle follows the hand before the points are read below, so the line shows this frame's
    // position.
    if (Using) ControlPoints[Middle]->SetPosition(Hand->Position());
    if (line) line->positions = StringPoints();
}

void Bow::Use(Ref<SceneObject> hand) {
    Hand = hand;
    Using = true;
    // The bend is added to the recorded rest position, not the present one, so repeated calls do
    // not bend the bow further.
    PlacePoint(UpperEnd, Bend);
    PlacePoint(LowerEnd, Bend);
}

void Bow::Release() {
    Using = false;
    // A zero offset puts each point, the middle included, back at rest.
    for (int i = 0; i < ControlPoints.Count(); ++i) PlacePoint(i, {});
}

void Bow::PlacePoint(int index, Vec3 offset) {
    ControlPoints[index]->SetPosition(Node().TransformPoint(DefaultPosistions[index] + offset));
}

void Bow::SetSkin(Ref<Mesh> mesh, Ref<Material> material) {
    skinnedMesh->SetMesh(mesh ? mesh : defaultMesh);
    skinnedMesh->SetSharedMaterial(material ? material : defaulMat);
}

REFLECT(Bow, Component) {
    FIELDS(ControlPoints);
}
