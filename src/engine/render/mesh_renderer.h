#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

/// Draws a model: its mesh when it has one, or else the one part that it is itself and its further `parts`.
class MeshRenderer : public Renderer, public MeshPart {
public:
    /// Empty while the renderer shows its own parts, and setting an empty one brings those back.
    Ref<Mesh> GetMesh() const { return mesh; }
    void SetMesh(Ref<Mesh> replacement);

    void Draw(WorldBatch& batch) override;

    bool castShadows = true;

protected:
    /// The object in whose space a part is posed.
    virtual const SceneObject& CarrierOf(const MeshPart& part) { return Node(); }
    /// Whether any of the model can show in the picture or shade it.
    virtual bool MayShow(const WorldBatch& batch);

private:
    friend struct Reflection<MeshRenderer>;

    template <class Visit>
    void ForEachPart(Visit visit) const;
    Bounds MeasureModel() const;

    List<MeshPart> parts;
    Ref<Mesh> mesh;
    std::optional<Bounds> localBounds;
};

/// A model whose parts ride on the bones of a figure, so that one mesh dresses the whole body.
class SkinRenderer final : public MeshRenderer {
public:
    /// Bones are looked for by name from here down. When empty, from the renderer's own object.
    Ref<SceneObject> rootBone;

private:
    const SceneObject& CarrierOf(const MeshPart& part) override;
    bool MayShow(const WorldBatch& batch) override { return true; }

    Dictionary<std::string, Ref<SceneObject>> bones;
};

} // namespace engine
