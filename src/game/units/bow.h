#pragma once

#include "game/prelude.h"

namespace engine {
class LineRenderer;
class Material;
class Mesh;
class SkinRenderer;
} // namespace engine

/// A bow whose string can be drawn by a hand.
class Bow final : public Component {
public:
    /// Takes the present looks and string as those at rest.
    void Init();
    void Use(Ref<SceneObject> hand);
    void Release();
    /// An empty mesh or material stands for the bow's own.
    void SetSkin(Ref<Mesh> mesh, Ref<Material> material);

    void OnFrame() override;

    Ref<SkinRenderer> skinnedMesh;
    Ref<LineRenderer> line;
    /// The upper end, the middle and the lower end of the string.
    List<Ref<SceneObject>> ControlPoints;
    /// Where they rest, in the bow's space.
    List<Vec3> DefaultPosistions;
    Ref<SceneObject> Hand;
    bool Using = false;
    Ref<Mesh> defaultMesh;
    Ref<Material> defaulMat;

private:
    List<Vec3> StringPoints() const;
    void PlacePoint(int index, Vec3 offset);
};
