/*
 * Keeps each renderer's material slots and the shared list of renderers now showing. Reading goes
 * through MaterialIn, which puts the default material in place of an empty one. `showingIndex` is
 * always the renderer's place in the list while it is enabled, so leaving needs no search.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/base/per_run.h"
#include "engine/content/reflect.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
PerRun<List<Ref<Renderer>>> showing;
} // namespace

List<Ref<Material>> Renderer::SharedMaterials() const {
    List<Ref<Material>> filled;
    for (int slot = 0; slot < std::max(materials.Count(), 1); ++slot) filled.push_back(MaterialIn(slot));
    return filled;
}

Ref<Material> Renderer::MaterialIn(int slot) const {
    if (materials.empty()) return Material::Default();
    const Ref<Material>& held = materials[Clamp(slot, 0, materials.Count() - 1)];
    return held ? held : Material::Default();
}

// New slots up to this one take what they showed before, which is the last material: setting slot
// 2 of [a] gives [a, a, replacement].
void Renderer::SetSharedMaterial(Ref<Material> replacement, int slot) {
    while (materials.Count() <= slot) materials.push_back(MaterialIn(materials.Count()));
    materials[slot] = replacement;
}

Ref<Material> Renderer::OwnMaterial(int slot) {
    const Ref<Material> current = MaterialIn(slot);
    // A copy made earlier is handed out again, so repeated calls make no more of them.
    if (current->owner == this) return current;

    const Ref<Material> copy = Instantiate(current);
    copy->owner = this;
    ownCopies.push_back(copy);
    SetSharedMaterial(copy, slot);
    return copy;
}

std::span<const Ref<Renderer>> Renderer::Showing() {
    return *showing;
}

void Renderer::OnLoaded() {
    if (material.IsSet()) SetSharedMaterial(std::exchange(material, {}));
    // A material that belongs to the original of this copy would go with that original.
    for (int slot = 0; slot < materials.Count(); ++slot) {
        if (materials[slot] && materials[slot]->owner) OwnMaterial(slot);
    }
}

void Renderer::OnEnable() {
    showingIndex = showing->Count();
    showing->push_back(this);
}

void Renderer::OnDisable() {
    // The last renderer moves into the gap, so the list does not keep its order. When this one is
    // itself the last, it is written over itself and then removed.
    const Ref<Renderer> last = showing->back();
    (*showing)[showingIndex] = last;
    last->showingIndex = showingIndex;
    showing->pop_back();
}

void Renderer::OnDestroy() {
    for (const Ref<Material>& copy : ownCopies) Destroy(copy);
}

} // namespace engine

REFLECT(engine::Renderer, engine::Component) {
    FIELDS(materials, material, order);
}
