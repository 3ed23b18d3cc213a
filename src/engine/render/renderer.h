#pragma once

#include <optional>
#include <span>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class WorldBatch;

/// Something seen in the world while it is active and enabled. It does its work only when a frame is drawn.
class Renderer : public Component {
public:
    /// One material for each slot, and at least one. Changing such a material changes all who share it.
    List<Ref<Material>> SharedMaterials() const;
    Ref<Material> SharedMaterial() const { return MaterialIn(0); }
    void SetSharedMaterials(List<Ref<Material>> replacements) { materials = std::move(replacements); }
    /// Fills one slot. An empty material stands for the default one.
    void SetSharedMaterial(Ref<Material> replacement, int slot = 0);

    /// The slot's material, after replacing it with a copy that only this renderer uses and that goes with
    /// it.
    Ref<Material> OwnMaterial(int slot = 0);

    /// Every renderer that is active and enabled.
    static std::span<const Ref<Renderer>> Showing();
    /// Adds what it looks like from the batch's viewpoint.
    virtual void Draw(WorldBatch& batch) = 0;

    void OnLoaded() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Among see-through things a higher order is drawn later; equal ones go from far to near.
    int order = 0;

protected:
    /// A slot past the last takes the last material.
    Ref<Material> MaterialIn(int slot) const;

private:
    friend struct Reflection<Renderer>;

    List<Ref<Material>> materials;
    /// Content's short way to fill the first slot.
    Ref<Material> material;
    List<Ref<Material>> ownCopies;
    int showingIndex = -1;
};

} // namespace engine
