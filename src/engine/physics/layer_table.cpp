/*
 * Turns the content's list of ignore rules into one mask per layer, by starting with all layers
 * meeting and taking bits away.
 */
#include "engine/physics/layer_table.h"

#include "engine/content/content.h"
#include "engine/content/reflect.h"

namespace engine {

std::array<LayerMask, Layers::Count> LayerCollisionTable::Load() {
    std::array<LayerMask, Layers::Count> meets;
    meets.fill(LayerMask::Everything());
    const Ref<LayerCollisionTable> table = Content::Load<LayerCollisionTable>(ContentPath);
    if (!table) return meets;

    for (const Rule& rule : table->ignore) {
        for (int layer = 0; layer < Layers::Count; ++layer) {
            // Cleared from both sides to keep the table symmetric. A layer in both sets of a rule
            // stops meeting itself.
            if (rule.layers.Has(layer)) meets[layer].bits &= ~rule.against.bits;
            if (rule.against.Has(layer)) meets[layer].bits &= ~rule.layers.bits;
        }
    }
    return meets;
}

} // namespace engine

REFLECT(engine::LayerCollisionTable::Rule) {
    FIELDS(layers, against);
}

REFLECT(engine::LayerCollisionTable, engine::DataAsset) {
    FIELDS(ignore);
}
