#pragma once

#include <array>

#include "engine/scene/data_asset.h"
#include "engine/scene/layers.h"

namespace engine {

/// Says which layers pass through each other without a contact. All others meet.
class LayerCollisionTable final : public DataAsset {
public:
    /// Where the content keeps it. Without one, every layer meets every other.
    static constexpr std::string_view ContentPath = "assets/physics";

    /// No layer of the one set meets any layer of the other.
    struct Rule {
        LayerMask layers;
        LayerMask against;
    };

    /// For each layer, those that it meets by the content's table.
    static std::array<LayerMask, Layers::Count> Load();

    List<Rule> ignore;
};

} // namespace engine
