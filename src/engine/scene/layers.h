#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/list.h"

namespace engine {

/// A set of layers: bit n stands for layer n. Content gives it as a list of names, or "Everything".
struct LayerMask {
    std::int32_t bits = 0;

    constexpr LayerMask(std::int32_t mask = 0) : bits(mask) {}
    static constexpr LayerMask Everything() { return -1; }
    /// Empty for a number that is no layer.
    static constexpr LayerMask Of(int layer) { return layer >= 0 && layer < 32 ? 1 << layer : 0; }

    constexpr bool Has(int layer) const { return (bits & Of(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return bits | other.bits; }
    constexpr LayerMask operator~() const { return ~bits; }
    bool operator==(const LayerMask&) const = default;
};

/// The layers are named by the project file, in order.
namespace Layers {

inline constexpr int Count = 32;

/// -1 for an unknown name.
int Find(std::string_view name);
void Define(List<std::string> names);

} // namespace Layers

} // namespace engine
